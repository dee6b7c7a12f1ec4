#!/usr/bin/env bash
# The program in a real X server, used from the keyboard alone: Tab walks the
# main screen's cycle and the databases screen's cycle, and each button the
# focus reaches shows its focus face while the one it left is back to its
# normal face, pixel for pixel as the committed bitmaps draw them.
set -euo pipefail
build=$1
source=$2
. "$source/tests/e2e/lib/xvfb.sh"
. "$source/tests/e2e/lib/faces.sh"

start_xvfb 640 480
work=$(mktemp -d)
trap 'kill $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$source/data" "$work/catalogue"

# cycle FIRST NEXT...: with the focus on FIRST, each Tab moves it to the next
# id; a button that the focus leaves goes back to its normal face.
cycle() {
  local from=$1 to
  shift
  for to in "$@"; do
    xdotool key Tab
    if [[ -n ${button[$to]:-} ]]; then
      shows "$win" "$to" f || fail "Tab from $from: $to does not show its focus face"
    fi
    if [[ -n ${button[$from]:-} ]]; then
      shows "$win" "$from" n || fail "Tab from $from to $to: $from does not show its normal face"
    fi
    from=$to
  done
}

cd "$work/catalogue"
"$build/quilvar" &
app=$!
trap 'kill $app 2>/dev/null || true; kill $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT
win=$(wait_window "Direct.*rio QUILVAR") || fail "the main window did not open"
# Keys go to the window under the pointer: rest it on the window, off every control.
xdotool mousemove 635 475

shows "$win" 506 f || fail "the services button does not start with the focus"
shows "$win" 503 d || fail "the main screen's button is not disabled"
cycle 506 505 504 501 502 507 506

# Space presses the focused button: the databases screen, the focus on help.
for _ in 1 2; do xdotool key Tab; done
shows "$win" 504 f || fail "Tab twice from the services button does not reach the databases button"
xdotool key space
shows "$win" 504 d || fail "space did not press the databases button"
shows "$win" 501 f || fail "the help button does not take the focus on the databases screen"
shows "$win" 509 d || fail "the first-record button is not disabled at the first record"
cycle 501 502 511 512 513 514 503 506 505 501

# Shift+Tab walks back. Shift is held until Tab is released, as the release
# of Tab is what moves the focus.
xdotool keydown shift key Tab keyup shift
shows "$win" 505 f || fail "Shift+Tab from help does not go back to the links button"
shows "$win" 501 n || fail "Shift+Tab: the help button keeps its focus face"

kill $app 2>/dev/null || true
echo "ok"
