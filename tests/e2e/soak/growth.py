#!/usr/bin/env python3
"""Judges the samples drive.py took of one soak stream: the process that was
running when the stream reached WARM inputs (the caches of fonts, pictures and
the display libraries have filled by then) must not grow from there until it
ends. Each measure is judged by its least value over three samples, at the
start and at the end, so that what a dialog open at a sample holds for a
moment is not counted: resident memory may grow by RSS_KB, descriptors and
threads not at all.

usage: growth.py NAME SAMPLES WARM RSS_KB
SAMPLES holds "FIRST INPUT RSS_KB DESCRIPTORS THREADS" lines, FIRST telling the
start of the program they belong to. Prints what it found; exits 1 on growth."""
import sys

SETTLED = 3


def judge(rows, warm, rss_allowed):
    """The failures of the rows of one stream, as texts, and a summary."""
    judged = [row for row in rows if row[1] >= warm]
    if not judged:
        return [], "no samples after warm-up"
    start = judged[0][0]
    judged = [row for row in judged if row[0] == start]
    failures = []
    summary = []
    for column, what, allowed, unit in ((2, "resident memory", rss_allowed, " kB"), (3, "descriptors", 0, ""),
                                        (4, "threads", 0, "")):
        start_level = min(row[column] for row in judged[:SETTLED])
        end_level = min(row[column] for row in judged[-SETTLED:])
        summary.append("%s %d -> %d%s" % (what, start_level, end_level, unit))
        if end_level - start_level > allowed:
            failures.append("%s grew from %d to %d%s (allowed %d): %s"
                            % (what, start_level, end_level, unit, allowed,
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


main()
