#!/usr/bin/env bash
# The program in a real X server, used from the keyboard alone: Tab walks the
# main screen's cycle and the databases screen's cycle, and each button the
# focus reaches shows its focus face while the one it left is back to its
# normal face, pixel for pixel as the committed bitmaps draw them.
set -euo pipefail
build=$1
source=$2
. "$source/tests/e2e/lib/xvfb.sh"

start_xvfb 640 480
work=$(mktemp -d)
trap 'kill $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$source/data" "$work/catalogue"

# Each button: its face set, then x, y, width and height on the main window.
declare -A button=(
  [503]="pri 14 4 77 36" [506]="ser 98 4 66 36" [505]="lig 171 4 97 36" [504]="bd 275 4 71 36"
  [501]="aju 467 4 84 36" [502]="sai 561 4 69 36"
  [509]="top 43 391 32 31" [510]="pre 81 391 28 31" [511]="lis 115 391 44 31"
  [512]="nex 165 391 28 31" [513]="bot 199 391 32 31" [514]="tem 238 391 44 31"
)

# shows ID STATE: waits up to three seconds for the button to show the face
# of that state letter (f, n or d).
shows() {
  local set x y w h
  read -r set x y w h <<<"${button[$1]}"
  convert "$source/resources/${set}_$2.bmp" -crop "${w}x${h}+0+0" +repage "$work/face.png"
  for _ in $(seq 30); do
    import -window root -crop "${w}x${h}+$x+$y" +repage "$work/shown.png" 2>/dev/null
    [[ $(compare -metric AE "$work/face.png" "$work/shown.png" null: 2>&1) == 0 ]] && return 0
    sleep 0.1
  done
  return 1
}

# cycle FIRST NEXT...: with the focus on FIRST, each Tab moves it to the next
# id; a button that the focus leaves goes back to its normal face.
cycle() {
  local from=$1 to
  shift
  for to in "$@"; do
    xdotool key Tab
    if [[ -n ${button[$to]:-} ]]; then
      shows "$to" f || fail "Tab from $from: $to does not show its focus face"
    fi
    if [[ -n ${button[$from]:-} ]]; then
      shows "$from" n || fail "Tab from $from to $to: $from does not show its normal face"
    fi
    from=$to
  done
}

cd "$work/catalogue"
"$build/quilvar" &
app=$!
trap 'kill $app 2>/dev/null || true; kill $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT
wait_window "Direct.*rio QUILVAR" >/dev/null || fail "the main window did not open"
# Keys go to the window under the pointer: rest it on the window, off every control.
xdotool mousemove 635 475

shows 506 f || fail "the services button does not start with the focus"
shows 503 d || fail "the main screen's button is not disabled"
cycle 506 505 504 501 502 507 506

# Space presses the focused button: the databases screen, the focus on help.
for _ in 1 2; do xdotool key Tab; done
shows 504 f || fail "Tab twice from the services button does not reach the databases button"
xdotool key space
shows 504 d || fail "space did not press the databases button"
shows 501 f || fail "the help button does not take the focus on the databases screen"
shows 509 d || fail "the first-record button is not disabled at the first record"
cycle 501 502 511 512 513 514 503 506 505 501

# Shift+Tab walks back. Shift is held until Tab is released, as the release
# of Tab is what moves the focus.
xdotool keydown shift key Tab keyup shift
shows 505 f || fail "Shift+Tab from help does not go back to the links button"
shows 501 n || fail "Shift+Tab: the help button keeps its focus face"

kill $app 2>/dev/null || true
echo "ok"
