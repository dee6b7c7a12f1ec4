#!/usr/bin/env bash
# The platform's demo program in a real X server without a window manager:
# it opens maximised, paints, takes a click and a key, and ends from its close
# box; after each step the screen shows exactly the pixels the same program
# renders on the headless host, each pixel a k x k square on a display big
# enough for k times 640 x 480.
set -euo pipefail
build=$1
source=$2
. "$source/tests/e2e/lib/xvfb.sh"

demo=$build/tests/platform_demo
close=$build/tests/platform_demo_close
[[ -x $demo && -x $close ]] || fail "the demo is not built"

expected=$(mktemp -d)
trap 'rm -rf "$expected"' EXIT
"$demo" --headless "$expected" >"$expected/headless.log" || fail "the headless run failed"

# run_at WIDTH HEIGHT K: the demo on a WIDTH x HEIGHT display, scaled by K.
run_at() {
  local width=$1 height=$2 k=$3
  start_xvfb "$width" "$height"
  work=$(mktemp -d)
  trap 'kill $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT

  # The display libraries under SDL keep a few blocks to the end; in a
  # sanitized build their leaks are not ours to report (the headless run
  # above keeps leak checking).
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 "$demo" >"$work/demo.log" 2>"$work/demo.err" &
  local app=$!
  # xdotool matches the title in its legacy encoding: leave the accents to a wildcard.
  local win
  win=$(wait_window "Demonstra.*o") || fail "the demo window did not open"

  # wait_for TEXT: until the demo has reported TEXT and painted after it.
  wait_for() {
    for _ in $(seq 50); do
      if grep -q "^$1\$" "$work/demo.log" && tail -n 1 "$work/demo.log" | grep -q '^paint$'; then
        sleep 0.3
        return 0
      fi
      sleep 0.1
    done
    fail "the demo never reported '$1' (display ${width}x${height})"
  }

  # same_as NAME: the screen equals the headless rendering NAME.png scaled by k.
  same_as() {
    convert "$expected/$1.png" -sample "$((k * 100))%" "png24:$work/expected-$1.png"
    local differ
    # A busy machine may show the new pixels a little late.
    for _ in $(seq 10); do
      import -window root -depth 8 "png24:$work/screen-$1.png"
      differ=$(compare -metric AE "$work/screen-$1.png" "$work/expected-$1.png" null: 2>&1 || true)
      [[ $differ == 0 ]] && return 0
      sleep 0.3
    done
    fail "$differ pixels differ from the headless rendering ($1, scale $k)"
  }

  wait_for paint
  eval "$(xdotool getwindowgeometry --shell "$win")"
  [[ $WIDTH == "$width" && $HEIGHT == "$height" ]] ||
    fail "window is ${WIDTH}x${HEIGHT} on a ${width}x${height} display, not maximised"
  same_as initial

  # The click lands on platform pixel (100, 100) whatever the scale.
  xdotool mousemove $((100 * k + k - 1)) $((100 * k)) click 1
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
}

(run_at 640 480 1)
(run_at 1280 960 2)
echo "ok"
