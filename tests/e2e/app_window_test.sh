#!/usr/bin/env bash
# The program in a real X server without a window manager: it opens
# maximised, paints its frame, changes screens from the bar, asks before it
# ends, and reports a missing catalogue.
set -euo pipefail
# Window titles are read in the encoding of their properties (Latin-1 in
# WM_NAME): a UTF-8 locale lets xdotool match them.
export LC_ALL=C.UTF-8
build=$1
source=$2
. "$source/tests/e2e/lib/xvfb.sh"

start_xvfb 640 480
work=$(mktemp -d)
trap 'kill $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$source/data" "$work/catalogue"
mkdir "$work/empty"

# The window covers the screen and shows the frame.
cd "$work/catalogue"
"$build/quilvar" &
app=$!
win=$(wait_window "Direct.*rio QUILVAR") || fail "the main window did not open"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$win")"
[[ $WIDTH == 640 && $HEIGHT == 480 ]] || fail "window is ${WIDTH}x${HEIGHT}, not maximised"
expect_pixel() {
  local got
  got=$(wait_pixel "$1" "$2" "$3")
  [[ $got == "$3" ]] || fail "pixel $1,$2 is $got, expected $3 ($4)"
}
expect_pixel 5 20 128,128,128 "the band"
expect_pixel 5 43 0,0,0 "the line under the band"
expect_pixel 10 200 255,255,255 "the frame's white left edge"
expect_pixel 11 200 128,128,128 "the frame's grey left edge"
expect_pixel 200 307 255,255,255 "the main screen's separator"
expect_pixel 55 34 255,255,255 "the disabled face of the main screen's button"

# The services button changes the screen.
xdotool mousemove 130 20 click 1
sleep 0.5
expect_pixel 200 307 192,192,192 "the services screen has no separator there"
expect_pixel 55 34 192,192,192 "the main screen's button enabled again"

# The exit button asks; Yes ends the program with 0.
xdotool mousemove 595 20 click 1
box=$(wait_window "Quilvar") || fail "the exit question did not appear"
sleep 0.3
xdotool key --window "$box" Return 2>/dev/null || true  # the box may be gone before the key is released
for _ in $(seq 50); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
kill -0 $app 2>/dev/null && fail "the program did not end after Yes"
wait $app || fail "the program ended with $? instead of 0"
# The server keeps what the first run left in it: the second run gets a new one.
kill $XVFB_PID
wait $XVFB_PID 2>/dev/null || true
start_xvfb 640 480
trap 'kill $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT

# No catalogue: the reading error is shown, the folder and the file are
# named on standard error and the program ends with 1.
cd "$work/empty"
"$build/quilvar" "$work/empty" 2>"$work/stderr" &
app=$!
box=$(wait_window "Erro de Leitura") || fail "no reading error for a folder without a catalogue"
sleep 0.3
xdotool key --window "$box" Return 2>/dev/null || true  # the box may be gone before the key is released
for _ in $(seq 50); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
kill -0 $app 2>/dev/null && fail "the program did not end after the reading error"
code=0
wait $app || code=$?
[[ $code == 1 ]] || fail "the program ended with $code instead of 1 after the reading error"
grep -qx "quilvar: could not read serv.txt of the catalogue in $work/empty" "$work/stderr" ||
  fail "standard error does not name the folder: $(cat "$work/stderr")"
echo "ok"
