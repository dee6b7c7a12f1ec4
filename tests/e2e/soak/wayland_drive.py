#!/usr/bin/env python3
"""Drives a running quilvar-soak on a Wayland compositor (weston with the test
seat of tests/e2e/weston_seat) with a fixed-seed stream of random inputs at
positions on its main window: clicks on and off the controls, every key the
program handles, dialog cycles (the databases screen, then one of its two
lists) and the exit question. Every modal window that opens must come on top
with the keyboard; a list is closed with Escape or Return and the question
answered No, or in the last fifth of the stream now and then Yes, after which
the program must end. An input that must open a modal window and has none on
top with the keyboard within ten seconds, or a program that ends without a
Yes, fails the run with the last inputs. Samples the program's resident
memory, descriptors and threads every ten inputs.

usage: wayland_drive.py SEAT PID LOG SEED FIRST COUNT RECORDS
SEAT is the seat's command FIFO, LOG what the program writes on standard
error (its "soak: screen N" reports). Runs inputs FIRST to COUNT - 1 of the
stream that SEED makes to the program PID. Appends "FIRST INPUT RSS_KB DESCRIPTORS
THREADS" lines to RECORDS.samples and the title of each modal window that
opens to RECORDS.opened. Exits 0 when all inputs were given; 10 when the
program ended after a Yes, after printing the index of the next input; 1 on a
failure."""
import collections
import os
import random
import sys
import time

from drive import CONTROLS, DATABASES_BAR, EXIT, LISTS, MAYBE_SECONDS, QUESTION, inside, within
from evidence import sample

MAIN = "Directório QUILVAR"
# The databases screen, as the program reports it.
DATABASES = "2"
# Linux key codes of the keys the program handles.
KEYS = {"Tab": 15, "space": 57, "Return": 28, "Escape": 1, "Up": 103, "Down": 108, "Left": 105, "Right": 106,
        "Prior": 104, "Next": 109, "Home": 102, "End": 107, "a": 30, "F1": 59}
SHIFT = 42
NO = 49
YES = 31
OPENING_SECONDS = 10
SAMPLE_EVERY = 10


def draw(rng):
    """The next input of the stream, its kind first."""
    kind = rng.random()
    if kind < 0.45:
        x, y = inside(rng, rng.choice(CONTROLS)) if kind < 0.35 else (rng.randrange(640), rng.randrange(480))
        return "click", x, y
    if kind < 0.55:
        rect, title = rng.choice(LISTS)
        return ("dialog cycle", *inside(rng, DATABASES_BAR), *inside(rng, rect), title)
    if kind < 0.60:
        return ("exit question", *inside(rng, EXIT))
    if kind < 0.65:
        return "key", "shift+Tab"
    return "key", rng.choice(sorted(KEYS))


class Driver:
    def __init__(self, seat, pid, log, records):
        self.seat = seat
        self.pid = pid
        self.log = log
        self.records = records
        self.recent = collections.deque(maxlen=20)
        self.n = 0

    def command(self, *words):
        with open(self.seat, "w") as fifo:
            fifo.write(" ".join(map(str, words)) + "\n")

    def where(self):
        """The fields of the program's top-most window (x, y, width, height,
        keyboard, application id, title), or None when it shows none."""
        path = "%s.where" % self.records
        if os.path.exists(path):
            os.remove(path)
        self.command("where", self.pid, path)
        for _ in range(40):
            if os.path.exists(path):
                with open(path) as f:
                    fields = f.read().rstrip("\n").split(" ", 6)
                return fields if len(fields) == 7 else None
            time.sleep(0.01)
        return None

    def top(self):
        """(title, has the keyboard) of the program's top-most window, or
        None when it shows none."""
        fields = self.where()
        return (fields[6], fields[4] == "1") if fields else None

    def at_rest(self):
        """Waits for the main window to keep its place and size for half a
        second: a new window is maximised after it is first shown."""
        end = time.time() + OPENING_SECONDS
        last = None
        while time.time() < end:
            fields = self.where()
            if fields is not None and fields == last:
                return
            last = fields
            time.sleep(0.5)
        self.fail("the main window did not come to rest within %d s" % OPENING_SECONDS)

    def wait_top(self, title, seconds):
        """Whether the window TITLE comes on top with the keyboard."""
        end = time.time() + seconds
        while time.time() < end:
            if self.top() == (title, True):
                return True
            if sample(self.pid) is None:
                return False
            time.sleep(0.05)
        return False

    def screen(self):
        """The screen the program last reported."""
        with open(self.log, errors="replace") as log:
            reports = [line.split()[2] for line in log if line.startswith("soak: screen ")]
        return reports[-1] if reports else None

    def click(self, x, y):
        self.command("move", self.pid, x, y)
        self.command("down")
        self.command("up")

    def key(self, code, shift=False):
        if shift:
            self.command("keydown", SHIFT)
        self.command("keydown", code)
        self.command("keyup", code)
        if shift:
            self.command("keyup", SHIFT)

    def fail(self, what):
        print("FAIL: %s; the last inputs: %s" % (what, "; ".join(self.recent)), file=sys.stderr)
        sys.exit(1)

    def expect(self, title):
        if not self.wait_top(title, OPENING_SECONDS):
            if sample(self.pid) is None:
                self.fail("the program ended at input %d" % self.n)
            self.fail('"%s" is not on top with the keyboard within %d s of input %d (on top: %s)'
                      % (title, OPENING_SECONDS, self.n, self.top()))

    def give(self, given):
        """Gives one input; returns the title of the modal window it must
        open, "" when it may open one, or None."""
        self.recent.append("%d: %s" % (self.n, " ".join(map(str, given))))
        kind, *rest = given
        if kind == "click":
            self.click(*rest)
            if within(*rest, EXIT) or any(within(*rest, r) for r, _ in LISTS):
                return ""
        elif kind == "dialog cycle":
            bar_x, bar_y, x, y, title = rest
            self.click(bar_x, bar_y)
            # The list buttons are there once the screen has changed.
            end = time.time() + OPENING_SECONDS
            while self.screen() != DATABASES and time.time() < end and sample(self.pid) is not None:
                time.sleep(0.02)
            if self.screen() != DATABASES:
                self.fail("the databases screen did not open within %d s of input %d" % (OPENING_SECONDS, self.n))
            self.click(x, y)
            return title
        elif kind == "exit question":
            self.click(*rest)
            return QUESTION
        elif rest[0] == "shift+Tab":
            self.key(KEYS["Tab"], shift=True)
        else:
            self.key(KEYS[rest[0]])
            # A focused button pressed.
            if rest[0] in ("space", "Return"):
                return ""
        return None

    def settle(self):
        """The top-most window once an input that may open a modal one has
        had its time to."""
        end = time.time() + MAYBE_SECONDS
        shown = self.top()
        while (shown is None or shown[0] == MAIN) and time.time() < end:
            time.sleep(0.05)
            shown = self.top()
        return shown

    def run(self, seed, first, count):
        rng = random.Random(seed)
        answers = random.Random(seed + 1)
        self.n = first
        self.expect(MAIN)
        self.at_rest()
        with open(self.records + ".samples", "a") as log, open(self.records + ".opened", "a") as opened:
            for self.n in range(count):
                given = draw(rng)
                if self.n < first:
                    continue
                must = self.give(given)
                if must:
                    self.expect(must)
                # Whatever opened, certain or not, is answered.
                shown = self.settle() if must == "" else self.top()
                while shown is not None and shown[0] != MAIN:
                    opened.write(shown[0] + "\n")
                    self.expect(shown[0])
                    if shown[0] == QUESTION and self.n >= count * 4 // 5 and answers.random() < 0.25:
                        self.recent.append("%d: Yes" % self.n)
                        self.key(YES)
                        end = time.time() + OPENING_SECONDS
                        while sample(self.pid) is not None and time.time() < end:
                            time.sleep(0.05)
                        if sample(self.pid) is not None:
                            self.fail("the program did not end within %d s of a Yes" % OPENING_SECONDS)
                        print(self.n + 1)
                        sys.exit(10)
                    self.key(NO if shown[0] == QUESTION else KEYS[answers.choice(["Escape", "Return"])])
                    self.expect(MAIN)
                    shown = self.top()
                now = sample(self.pid)
                if now is None:
                    self.fail("the program ended with no Yes at input %d" % self.n)
                if self.n % SAMPLE_EVERY == 0:
                    log.write("%d %d %d %d %d\n" % (first, self.n, *now))
                    log.flush()


def main():
    seat, pid, log, seed, first, count, records = sys.argv[1:8]
    Driver(seat, int(pid), log, records).run(int(seed), int(first), int(count))


if __name__ == "__main__":
    main()
