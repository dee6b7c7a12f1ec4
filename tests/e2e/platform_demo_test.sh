#!/usr/bin/env bash
# The platform's demo program in a real X server without a window manager:
# it opens maximised, paints, takes a click and a key, and ends from its close
# box; after each step the screen shows exactly the pixels the same program
# renders on the headless host.
set -euo pipefail
build=$1
source=$2
. "$source/tests/e2e/lib/xvfb.sh"

demo=$build/tests/platform_demo
close=$build/tests/platform_demo_close
[[ -x $demo && -x $close ]] || fail "the demo is not built"

start_xvfb 640 480
work=$(mktemp -d)
trap 'kill $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT

"$demo" --headless "$work" >"$work/headless.log" || fail "the headless run failed"

"$demo" >"$work/demo.log" 2>"$work/demo.err" &
app=$!
# xdotool matches the title in its legacy encoding: leave the accents to a wildcard.
win=$(wait_window "Demonstra.*o") || fail "the demo window did not open"

# wait_for TEXT: until the demo has reported TEXT (and painted after it).
wait_for() {
  for _ in $(seq 50); do
    if grep -q "^$1\$" "$work/demo.log" && tail -n 1 "$work/demo.log" | grep -q '^paint$'; then
      sleep 0.3
      return 0
    fi
    sleep 0.1
  done
  fail "the demo never reported '$1'"
}

# same_as NAME: the screen equals the headless rendering NAME.png.
same_as() {
  import -window root -depth 8 "png24:$work/screen-$1.png"
  local differ
  differ=$(compare -metric AE "$work/screen-$1.png" "$work/$1.png" null: 2>&1 || true)
  [[ $differ == 0 ]] || fail "$differ pixels differ from the headless rendering ($1)"
}

wait_for paint
eval "$(xdotool getwindowgeometry --shell "$win")"
[[ $WIDTH == 640 && $HEIGHT == 480 ]] || fail "window is ${WIDTH}x${HEIGHT}, not maximised"
same_as initial

xdotool mousemove 100 100 click 1
wait_for "click 100 100"
xdotool windowfocus "$win" key a
wait_for "char a"
same_as after

"$close" "$win"
for _ in $(seq 50); do
  kill -0 $app 2>/dev/null || break
  sleep 0.1
done
kill -0 $app 2>/dev/null && fail "the demo did not end from its close box"
wait $app || fail "the demo ended with code $?"
grep -q '^close$' "$work/demo.log" || fail "no WM_CLOSE reached the demo"
grep -q '^destroy$' "$work/demo.log" || fail "the demo window was not destroyed"
echo "ok"
