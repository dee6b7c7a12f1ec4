#!/usr/bin/env python3
"""Drives a running quilvar-soak with a fixed-seed stream of random inputs
through xdotool: clicks on and off the controls, double clicks, drags off a
pressed button, the wheel and every key the program handles. The exit
question is answered No whenever it comes up; a list dialog is closed after a
few inputs of its own. Samples the program's resident memory.

usage: drive.py PID SEED FIRST COUNT RSS_LOG
Runs inputs FIRST to COUNT - 1 of the stream that SEED makes. Exits 0 when
all were given; when the program ends first (a random input may answer the
exit question Yes before it is seen), prints the index of the next input and
exits 10, so that the caller can judge the exit and go on from there."""
import random
import subprocess
import sys
import time

# Controls by their rectangles on the main window (x, y, width, height).
BAR = [(14, 4, 77, 36), (98, 4, 66, 36), (171, 4, 97, 36), (275, 4, 71, 36), (467, 4, 84, 36)]
EXIT = (561, 4, 69, 36)
DATABASE_BUTTONS = [(43, 391, 32, 31), (81, 391, 28, 31), (115, 391, 44, 31), (165, 391, 28, 31),
                    (199, 391, 32, 31), (238, 391, 44, 31)]
LIST_BUTTONS = [DATABASE_BUTTONS[2], DATABASE_BUTTONS[5]]  # they open the two dialogs
SCROLLABLE = [(407, 83, 17, 213), (580, 96, 17, 200), (286, 238, 17, 182), (597, 100, 17, 320),
              (27, 101, 275, 101)]
PANES = [(23, 83, 383, 213), (28, 239, 258, 181), (320, 101, 275, 319)]
BUTTONS = BAR + [EXIT] + DATABASE_BUTTONS
CONTROLS = BUTTONS + SCROLLABLE + PANES
KEYS = ["Tab", "shift+Tab", "space", "Return", "Escape", "Up", "Down", "Left", "Right", "Prior",
        "Next", "Home", "End", "a", "shift", "F1"]
MODAL = "^(Quilvar|Lista das Bases de Dados|Lista de Temas)$"


def skip(*args):
    return ""


def xdo(*args):
    return subprocess.run(["xdotool", *args], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          text=True).stdout


def inside(rng, rect):
    x, y, w, h = rect
    return x + rng.randrange(w), y + rng.randrange(h)


def may_open_modal(x, y):
    return any(rx <= x < rx + w and ry <= y < ry + h for rx, ry, w, h in [EXIT] + LIST_BUTTONS)


def one_input(rng, xdo):
    """Gives one input through xdo; True when it may open the exit question or
    a dialog. The stream of inputs depends on the seed alone."""
    kind = rng.random()
    if kind < 0.45:
        if kind < 0.30:
            x, y = inside(rng, rng.choice(CONTROLS))
        else:
            x, y = rng.randrange(640), rng.randrange(480)
        clicks = "2" if kind >= 0.40 else "1"
        xdo("mousemove", str(x), str(y), "click", "--repeat", clicks, "--delay", "30", "1")
        return may_open_modal(x, y)
    if kind < 0.50:
        x, y = inside(rng, rng.choice(BUTTONS))
        xdo("mousemove", str(x), str(y), "mousedown", "1", "mousemove", str(rng.randrange(640)), "300",
            "mouseup", "1")
        return False
    if kind < 0.60:
        x, y = inside(rng, rng.choice(SCROLLABLE))
        xdo("mousemove", str(x), str(y), "click", "--repeat", str(rng.randint(1, 5)), rng.choice(["4", "5"]))
        return False
    key = rng.choice(KEYS)
    xdo("key", key)
    return key == "space"


def answer(window, key):
    """Presses a key on a modal window as a user would: with the pointer on it,
    through the server, so that its release reaches the program too."""
    geometry = dict(line.split("=", 1) for line in xdo("getwindowgeometry", "--shell", window).split())
    if "X" not in geometry:
        return
    x = int(geometry["X"]) + int(geometry["WIDTH"]) // 2
    y = int(geometry["Y"]) + int(geometry["HEIGHT"]) // 2
    xdo("mousemove", str(x), str(y), "key", key)


def modal_windows():
    return [(w, xdo("getwindowname", w).strip()) for w in xdo("search", "--name", MODAL).split()]


def alive(pid):
    try:
        with open("/proc/%d/status" % pid) as status:
            fields = dict(line.split(":", 1) for line in status if ":" in line)
    except OSError:
        return None
    if fields.get("State", "").strip().startswith("Z") or "VmRSS" not in fields:
        return None
    return int(fields["VmRSS"].split()[0])


def main():
    pid, seed, first, count = (int(a) for a in sys.argv[1:5])
    rng = random.Random(seed)
    answers = random.Random(seed + 1)
    in_dialog = 0
    with open(sys.argv[5], "a") as log:
        for n in range(count):
            opens = one_input(rng, xdo if n >= first else skip)
            if n < first:
                continue
            windows = modal_windows()
            if opens and not windows:
                for _ in range(10):
                    time.sleep(0.03)
                    windows = modal_windows()
                    if windows:
                        break
            for window, name in windows:
                if name == "Quilvar":
                    answer(window, "n")
                else:
                    in_dialog += 1
                    if in_dialog > 5:
                        answer(window, answers.choice(["Escape", "Return"]))
                        in_dialog = 0
            rss = alive(pid)
            if rss is None:
                print(n + 1)
                sys.exit(10)
            if n % 50 == 0:
                log.write("%d %d\n" % (n, rss))
        # Nothing modal is left open for the checks that follow.
        for _ in range(10):
            windows = modal_windows()
            if not windows:
                break
            for window, name in windows:
                answer(window, "n" if name == "Quilvar" else "Escape")
            time.sleep(0.1)


main()
