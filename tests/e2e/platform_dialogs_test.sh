#!/usr/bin/env bash
# A message box and a dialog in real windows without a window manager:
# the question box answered with its N key, the dialog by clicks on a list
# entry and on OK (while a click on its disabled owner goes nowhere), the stop
# box by Enter, a last box by its close box. Checks the answers and some pixels of each window.
set -euo pipefail
build=$1
source=$2
. "$source/tests/e2e/lib/xvfb.sh"

demo=$build/tests/platform_dialogs_demo
close=$build/tests/platform_demo_close
[[ -x $demo && -x $close ]] || fail "the dialogs demo is not built"

start_xvfb 640 480
work=$(mktemp -d)
trap 'kill $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT

"$demo" >"$work/demo.log" 2>"$work/demo.err" &
app=$!

# wait_line TEXT: until the demo has reported a line matching TEXT.
wait_line() {
  for _ in $(seq 50); do
    grep -q "^$1\$" "$work/demo.log" && return 0
    sleep 0.1
  done
  fail "the demo never reported '$1'; it said: $(cat "$work/demo.log" "$work/demo.err")"
}

# press WINDOW KEY: a key typed into a window, given the input focus first
# (there is no window manager to give it).
press() {
  xdotool windowfocus "$1" 2>/dev/null || true
  xdotool key "$2"
}

# expect_pixel WINDOW X Y R,G,B WHAT: a pixel of a window's client area.
expect_pixel() {
  local got
  eval "$(xdotool getwindowgeometry --shell "$1")"
  got=$(wait_pixel $((X + $2)) $((Y + $3)) "$4")
  [[ $got == "$4" ]] || fail "pixel $2,$3 of the window is $got, expected $4 ($5)"
}

box=$(wait_window "Pergunta") || fail "the question box did not open"
sleep 0.5
expect_pixel "$box" 31 21 0,0,255 "the question mark"
expect_pixel "$box" 3 3 255,255,255 "the box's white face"
press "$box" n
wait_line "box 7"

dialog=$(wait_window "Lista de Teste") || fail "the dialog did not open"
owner=$(wait_window "Dono") || fail "the owner window did not open"
sleep 0.5
wait_line "entry 2 at [0-9]* [0-9]*"
read -r _ _ _ ex ey < <(grep "^entry 2 at" "$work/demo.log")
read -r _ _ ox oy < <(grep "^ok at" "$work/demo.log")
expect_pixel "$dialog" 3 3 255,255,255 "the dialog's white face"
xdotool mousemove --window "$owner" 500 350 click 1
sleep 0.3
xdotool mousemove --window "$dialog" "$ex" "$ey" click 1
sleep 0.3
expect_pixel "$dialog" "$ex" "$ey" 0,0,128 "the picked entry, highlighted"
xdotool mousemove --window "$dialog" "$ox" "$oy" click 1
wait_line "dialog 12"
grep -q "^owner click" "$work/demo.log" && fail "a click reached the owner while the dialog ran"

stop=$(wait_window "Erro de Leitura") || fail "the stop box did not open"
sleep 0.5
expect_pixel "$stop" 31 31 255,255,255 "the white cross of the stop icon"
expect_pixel "$stop" 31 22 255,0,0 "the red disc of the stop icon"
press "$stop" Return
wait_line "stop 1"

last=$(wait_window "Aviso") || fail "the last box did not open"
sleep 0.3
"$close" "$last"
wait_line "closed 1"

for _ in $(seq 50); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
kill -0 $app 2>/dev/null && fail "the demo did not end"
wait $app || fail "the demo ended with $?"
echo "ok"
