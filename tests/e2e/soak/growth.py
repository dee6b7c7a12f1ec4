#!/usr/bin/env python3
"""Judges the samples drive.py took of one soak stream: the process that was
running when the stream reached WARM inputs (the caches of fonts, pictures and
the display libraries have filled by then) must not grow from there until it
ends. Each measure is judged by its least value over three samples, at the
start and at the end, so that what a dialog open at a sample holds for a
moment is not counted: descriptors and threads may not grow at all, resident
memory by RSS_KB. Resident memory counts as grown only when it also rises
all along: the samples are cut into four spans of inputs and the least value
of each span must be above the one before, for a single step that stays flat
after it (the heap keeping the room of the largest list shown so far) is no
leak.

usage: growth.py NAME SAMPLES WARM RSS_KB
SAMPLES holds "FIRST INPUT RSS_KB DESCRIPTORS THREADS" lines, FIRST telling the
start of the program they belong to. Prints what it found; exits 1 on growth."""
import sys

SETTLED = 3
SPANS = 4


def levels(rows, column):
    """The least value of the column in each of SPANS spans of the rows."""
    size = len(rows) / SPANS
    return [min(row[column] for row in rows[int(k * size):max(int((k + 1) * size), int(k * size) + 1)])
            for k in range(SPANS)]


def judge(rows, warm, rss_allowed):
    """The failures of the rows of one stream, as texts, and a summary."""
    judged = [row for row in rows if row[1] >= warm]
    if not judged:
        return [], "no samples after warm-up"
    start = judged[0][0]
    judged = [row for row in judged if row[0] == start]
    if len(judged) < SPANS:
        return [], "too few samples after warm-up (%d)" % len(judged)
    failures = []
    summary = []
    for column, what, unit in ((2, "resident memory", " kB"), (3, "descriptors", ""), (4, "threads", "")):
        start_level = min(row[column] for row in judged[:SETTLED])
        end_level = min(row[column] for row in judged[-SETTLED:])
        spans = levels(judged, column)
        summary.append("%s %d -> %d%s (spans %s)" % (what, start_level, end_level, unit,
                                                   " ".join(map(str, spans))))
        grew = end_level - start_level > (rss_allowed if column == 2 else 0)
        if column == 2:
            grew = grew and all(b > a for a, b in zip(spans, spans[1:]))
        if grew:
            failures.append("%s grew from %d to %d%s, spans %s: %s"
                            % (what, start_level, end_level, unit, " ".join(map(str, spans)),
                               " ".join("%d:%d" % (row[1], row[column]) for row in judged)))
    return failures, "%s over inputs %d to %d" % (", ".join(summary), judged[0][1], judged[-1][1])


def main():
    name, path, warm, rss_allowed = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    with open(path) as samples:
        rows = [tuple(int(field) for field in line.split()) for line in samples if line.strip()]
    failures, summary = judge(rows, warm, rss_allowed)
    print("%s: %s" % (name, summary))
    for failure in failures:
        print("%s: %s" % (name, failure), file=sys.stderr)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
