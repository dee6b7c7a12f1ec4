#!/usr/bin/env python3
"""Drives a running quilvar-soak with a fixed-seed stream of random inputs
through xdotool, at positions on its main window wherever that window is:
clicks of the left, middle and right buttons on and off the controls, double
clicks, drags off a pressed button, the wheel, every key the program handles,
and dialog cycles (the databases screen, then one of its two lists). The
stream also minimises and restores the window, presses Alt+F4 and opens the
window menu, then leaves it or picks Close; with no window manager these reach
the program as plain keys and clicks, or nothing.

The exit question is answered No, and in the last fifth of the stream now and
then Yes, after which the program must end. A list dialog is closed after a
few inputs of its own. An input that must open a modal window (a click on the
exit button or on a list button, Alt+F4 or Close in the window menu under a
window manager) and has none within ten seconds fails the run with what the
program was doing: the last inputs, its threads' state and stacks and a
picture of the screen. Samples the program's resident memory, descriptors and
threads every ten inputs.

usage: drive.py [--wm] PID WINDOW SEED FIRST COUNT RECORDS EVIDENCE
Runs inputs FIRST to COUNT - 1 of the stream that SEED makes to the program
PID with main window WINDOW; --wm: a window manager runs. Appends "FIRST INPUT
RSS_KB DESCRIPTORS THREADS" lines to RECORDS.samples and the title of each
modal window it sees open to RECORDS.opened; writes pictures into the folder
EVIDENCE. Exits 0 when all inputs were given; 10 when the program ended
first, after printing the index of the next input, so that the caller can
judge the exit and go on in a new start; 1 on a failure."""
import collections
import os
import random
import sys
import time

import evidence
from evidence import sample
from x_display import absolute_origin, at_rest, map_state, menu_shown, presses, wait_until, windows_named, xdo

# Controls by their rectangles on the main window (x, y, width, height).
BAR = [(14, 4, 77, 36), (98, 4, 66, 36), (171, 4, 97, 36), (275, 4, 71, 36), (467, 4, 84, 36)]
DATABASES_BAR = BAR[3]
EXIT = (561, 4, 69, 36)
DATABASE_BUTTONS = [(43, 391, 32, 31), (81, 391, 28, 31), (115, 391, 44, 31), (165, 391, 28, 31),
                    (199, 391, 32, 31), (238, 391, 44, 31)]
# The two buttons of the databases screen that open a dialog, with its title.
LISTS = [(DATABASE_BUTTONS[2], "Lista das Bases de Dados"), (DATABASE_BUTTONS[5], "Lista de Temas")]
SCROLLABLE = [(407, 83, 17, 213), (580, 96, 17, 200), (286, 238, 17, 182), (597, 100, 17, 320),
              (27, 101, 275, 101)]
PANES = [(23, 83, 383, 213), (28, 239, 258, 181), (320, 101, 275, 319)]
BUTTONS = BAR + [EXIT] + DATABASE_BUTTONS
CONTROLS = BUTTONS + SCROLLABLE + PANES
KEYS = ["Tab", "shift+Tab", "space", "Return", "Escape", "Up", "Down", "Left", "Right", "Prior",
        "Next", "Home", "End", "a", "shift", "F1"]
QUESTION = "Quilvar"
MODAL = "^(Quilvar|Lista das Bases de Dados|Lista de Temas)$"

OPENING_SECONDS = 10
# A click that may open something: how long to look for it before going on.
MAYBE_SECONDS = 0.3
SAMPLE_EVERY = 10
RECENT_INPUTS = 20


def modal_windows():
    return windows_named(MODAL)


def inside(rng, rect):
    x, y, w, h = rect
    return x + rng.randrange(w), y + rng.randrange(h)


def within(x, y, rect):
    rx, ry, w, h = rect
    return rx <= x < rx + w and ry <= y < ry + h


# What an input must lead to: no modal window, perhaps one, or a certain one
# (its title, a string).
NOTHING = None
MAYBE = ""


def draw(rng):
    """The next input of the stream as a tuple, its kind first. The stream
    depends on the seed alone, whatever the inputs meet."""
    kind = rng.random()
    if kind < 0.40:
        x, y = inside(rng, rng.choice(CONTROLS)) if kind < 0.26 else (rng.randrange(640), rng.randrange(480))
        return "click", x, y, "1", 2 if kind >= 0.36 else 1
    if kind < 0.46:
        x, y = inside(rng, rng.choice(CONTROLS)) if kind < 0.43 else (rng.randrange(640), rng.randrange(480))
        return "click", x, y, rng.choice(["2", "3"]), rng.randint(1, 2)
    if kind < 0.50:
        x, y = inside(rng, rng.choice(BUTTONS))
        return "drag", x, y, rng.randrange(640), 300
    if kind < 0.58:
        x, y = inside(rng, rng.choice(SCROLLABLE)) if kind < 0.56 else (rng.randrange(640), rng.randrange(480))
        return "click", x, y, rng.choice(["4", "5", "4", "5", "6", "7"]), rng.randint(1, 5)
    if kind < 0.61:
        rect, title = rng.choice(LISTS)
        return ("dialog cycle", *inside(rng, DATABASES_BAR), *inside(rng, rect), title)
    if kind < 0.63:
        return ("minimise and restore",)
    if kind < 0.65:
        return ("key", "alt+F4")
    if kind < 0.67:
        by_key = rng.random() < 0.5
        return "window menu", by_key, rng.randrange(100, 500), rng.random() < 0.5
    return "key", rng.choice(KEYS)


def describe(given):
    kind, *rest = given
    if kind == "click":
        return "button %s x%d at %d,%d" % (rest[2], rest[3], rest[0], rest[1])
    if kind == "drag":
        return "drag from %d,%d to %d,%d" % tuple(rest)
    if kind == "dialog cycle":
        return "databases at %d,%d, then %s at %d,%d" % (rest[0], rest[1], rest[4], rest[2], rest[3])
    if kind == "window menu":
        return "window menu by %s, then %s" % ("Alt+Space" if rest[0] else "button 3 on the title bar",
                                                "Close" if rest[2] else "Escape")
    return " ".join(map(str, given))


class Driver:
    def __init__(self, pid, window, wm, records, evidence):
        self.pid = pid
        self.window = window
        self.wm = wm
        self.records = records
        self.evidence = evidence
        # A window manager may still be putting the new window in its place.
        if wm:
            at_rest(window, OPENING_SECONDS)
        self.origin = absolute_origin(window) or (0, 0)
        self.recent = collections.deque(maxlen=RECENT_INPUTS)
        self.n = 0
        self.said_yes = False

    # Inputs.

    def note(self, text):
        self.recent.append("%d: %s" % (self.n, text))

    def at(self, x, y):
        """Root position of a point of the main window."""
        return self.origin[0] + x, self.origin[1] + y

    def main_window_free(self):
        """Whether the main window takes input: nothing modal is open and,
        under a window manager, the main window is the active one."""
        if modal_windows():
            return False
        return not self.wm or xdo("getactivewindow").strip() == str(self.window)

    def give(self, given):
        """Gives one input; returns what it must lead to."""
        self.note(describe(given))
        kind, *rest = given
        if kind == "click":
            x, y, button, times = rest
            free = button == "1" and within(x, y, EXIT) and self.main_window_free()
            xdo("mousemove", *self.at(x, y), *presses(button, times))
            if free:
                return QUESTION
            if button == "1" and (within(x, y, EXIT) or any(within(x, y, r) for r, _ in LISTS)):
                return MAYBE
            return NOTHING
        if kind == "drag":
            x, y, to_x, to_y = rest
            xdo("mousemove", *self.at(x, y), "mousedown", "1", "mousemove", *self.at(to_x, to_y), "mouseup", "1")
            return NOTHING
        if kind == "dialog cycle":
            bar_x, bar_y, x, y, title = rest
            free = self.main_window_free()
            xdo("mousemove", *self.at(bar_x, bar_y), *presses("1"), "mousemove", *self.at(x, y), *presses("1"))
            return title if free else MAYBE
        if kind == "minimise and restore":
            self.minimise_and_restore()
            return NOTHING
        if kind == "window menu":
            return self.window_menu(*rest)
        key = rest[0]
        free = key == "alt+F4" and self.wm and self.main_window_free()
        xdo("key", key)
        if free:
            return QUESTION
        return MAYBE if key in ("space", "alt+F4") else NOTHING

    def minimise_and_restore(self):
        xdo("windowminimize", self.window)
        if not self.wm:
            return
        if not wait_until(lambda: map_state(self.window) != "IsViewable", OPENING_SECONDS):
            self.stuck("the window was not minimised within %d s" % OPENING_SECONDS)
        xdo("windowactivate", self.window)
        if not wait_until(lambda: map_state(self.window) == "IsViewable", OPENING_SECONDS):
            self.stuck("the window was not restored within %d s" % OPENING_SECONDS)
        if not at_rest(self.window, OPENING_SECONDS):
            self.stuck("the restored window did not come to rest within %d s" % OPENING_SECONDS)
        self.origin = absolute_origin(self.window) or self.origin

    def window_menu(self, by_key, title_x, close):
        """The window manager's menu of the main window, from Alt+Space or a
        right click on the title bar; then Escape, or Close (its last item)."""
        free = self.wm and self.main_window_free()
        if by_key:
            xdo("key", "alt+space")
        else:
            x, y = self.at(title_x, -8)
            xdo("mousemove", x, max(y, 0), *presses("3"))
        if self.wm and not wait_until(menu_shown, OPENING_SECONDS):
            self.stuck("the window menu did not open within %d s" % OPENING_SECONDS)
        # With no window manager the opener reached the program itself; had it
        # opened anything, the menu's keys would answer that instead.
        if not self.wm and wait_until(modal_windows, MAYBE_SECONDS):
            return MAYBE
        if not close:
            xdo("key", "Escape")
            return NOTHING
        xdo("key", "Up", "Return")
        return QUESTION if free else MAYBE

    # Modal windows.

    def answer(self, window, key):
        """Presses a key on a modal window as a user would: with the pointer on
        it, through the server, so that its release reaches the program too."""
        origin = absolute_origin(window)
        if origin is None:
            return
        size = xdo("getwindowgeometry", window).split("Geometry:")[-1].strip().split("x")
        self.recent.append("%d: key %s on %s" % (self.n, key, xdo("getwindowname", window).strip()))
        xdo("mousemove", origin[0] + int(size[0]) // 2, origin[1] + int(size[1]) // 2, "key", key)

    def wait_modal(self, expect):
        """The modal windows open after an input; fails when a certain one
        does not come."""
        windows = modal_windows()
        if expect is NOTHING or any(name == expect for _, name in windows):
            return windows
        seconds = MAYBE_SECONDS if expect == MAYBE else OPENING_SECONDS
        if wait_until(lambda: modal_windows() or sample(self.pid) is None, seconds):
            windows = modal_windows()
        certain = expect not in (NOTHING, MAYBE)
        if certain and sample(self.pid) is not None and not any(name == expect for _, name in windows):
            self.stuck('"%s" did not open within %d s of input %d' % (expect, seconds, self.n))
        return windows

    # Failures.

    def stuck(self, what):
        """Fails with what the program was doing."""
        os.makedirs(self.evidence, exist_ok=True)
        picture = os.path.join(self.evidence, "input-%d.png" % self.n)
        print("\n".join(["FAIL: " + what] + evidence.report(self.pid, self.recent, picture)), file=sys.stderr)
        sys.exit(1)

    # The stream.

    def run(self, seed, first, count):
        rng = random.Random(seed)
        answers = random.Random(seed + 1)
        in_dialog = 0
        seen = set()
        with open(self.records + ".samples", "a") as log, open(self.records + ".opened", "a") as opened:
            for self.n in range(count):
                given = draw(rng)
                if self.n < first:
                    continue
                for window, name in self.wait_modal(self.give(given)):
                    if window not in seen:
                        seen.add(window)
                        opened.write(name + "\n")
                    if name != QUESTION:
                        in_dialog += 1
                        if in_dialog > 5:
                            self.answer(window, answers.choice(["Escape", "Return"]))
                            in_dialog = 0
                    elif self.n >= count * 4 // 5 and answers.random() < 0.25:
                        self.answer(window, "s")
                        self.said_yes = True
                        if not wait_until(lambda: sample(self.pid) is None, OPENING_SECONDS):
                            self.stuck("the program did not end within %d s of a Yes" % OPENING_SECONDS)
                    else:
                        self.answer(window, "n")
                now = sample(self.pid)
                if now is None:
                    if not self.said_yes:
                        print("The program ended with no Yes of the driver; the last inputs: "
                              + "; ".join(self.recent), file=sys.stderr)
                    print(self.n + 1)
                    sys.exit(10)
                if self.n % SAMPLE_EVERY == 0:
                    log.write("%d %d %d %d %d\n" % (first, self.n, *now))
        self.close_modal_windows()

    def close_modal_windows(self):
        """Nothing modal is left open for the checks that follow."""
        for _ in range(10):
            windows = modal_windows()
            if not windows:
                break
            for window, name in windows:
                self.answer(window, "n" if name == QUESTION else "Escape")
            time.sleep(0.1)


def main():
    args = sys.argv[1:]
    wm = "--wm" in args
    args = [a for a in args if a != "--wm"]
    pid, window, seed, first, count = (int(a) for a in args[:5])
    Driver(pid, window, wm, args[5], args[6]).run(seed, first, count)


if __name__ == "__main__":
    main()
