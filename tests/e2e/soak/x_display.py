"""What the soak driver asks of the X server, through xdotool, xwininfo and
xprop: inputs, where a window is, whether it is shown, which windows are
open."""
import subprocess
import time


def xdo(*args):
    return subprocess.run(["xdotool", *map(str, args)], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, text=True).stdout


def presses(button, times=1):
    """xdotool's commands for TIMES presses and releases of a mouse button;
    the gap between two is that of a quick double click."""
    chain = []
    for n in range(times):
        chain += (["sleep", "0.03"] if n else []) + ["mousedown", button, "mouseup", button]
    return chain


def absolute_origin(window):
    """The root position of a window's top left corner; None once it is gone.
    It is read from the server: under a window manager the window sits in a
    frame of its own."""
    fields = {}
    for line in subprocess.run(["xwininfo", "-id", str(window)], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True).stdout.splitlines():
        key, _, value = line.strip().partition(":")
        fields[key] = value.strip()
    if "Absolute upper-left X" not in fields:
        return None
    return int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"])


def at_rest(window, seconds):
    """Waits until a window stays where it is for a tenth of a second, since
    a window manager may show it moving into place; whether it did."""
    end = time.monotonic() + seconds
    last = absolute_origin(window)
    while time.monotonic() < end:
        time.sleep(0.1)
        now = absolute_origin(window)
        if now == last:
            return True
        last = now
    return False


def map_state(window):
    """IsViewable, IsUnMapped or IsUnviewable; None once the window is gone."""
    for line in subprocess.run(["xwininfo", "-id", str(window)], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True).stdout.splitlines():
        if "Map State:" in line:
            return line.split(":", 1)[1].strip()
    return None


def windows_named(pattern):
    """The windows whose title matches a pattern, as (id, title)."""
    return [(w, xdo("getwindowname", w).strip()) for w in xdo("search", "--name", pattern).split()]


def menu_shown():
    """Whether the window manager shows a menu: a top-level window of that type."""
    for window in xdo("search", "--onlyvisible", "--maxdepth", "1", "--name", "").split():
        kind = subprocess.run(["xprop", "-id", window, "_NET_WM_WINDOW_TYPE"], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True).stdout
        if "_NET_WM_WINDOW_TYPE_POPUP_MENU" in kind:
            return True
    return False


def wait_until(condition, seconds):
    """Whether a condition came true within SECONDS, looked at every 20 ms."""
    end = time.monotonic() + seconds
    while True:
        if condition():
            return True
        if time.monotonic() >= end:
            return False
        time.sleep(0.02)
