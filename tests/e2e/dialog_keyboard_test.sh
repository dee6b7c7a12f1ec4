#!/usr/bin/env bash
# The keyboard comes back to the main window after every dialog and box,
# without a window manager and under openbox, with real key events (the
# pointer on the window): after "Não" in the exit question, Escape in the
# list dialog and Escape in the theme dialog, Tab moves the focus on; with
# the X input focus on no window, a click on the window brings it back.
set -euo pipefail
build=$1
source=$2
. "$source/tests/e2e/lib/xvfb.sh"
. "$source/tests/e2e/lib/faces.sh"
export LC_ALL=C.UTF-8
command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 77; }

work=$(mktemp -d)
cp -r "$source/data" "$work/catalogue"
APP= WM=

# tab_reaches WHAT TO: button TO, not focused, takes the focus at the next
# Tab (the focus is back on the main window itself, which Tab leaves for
# the main screen button, or the services button when that one is disabled).
tab_reaches() {
  shows "$win" "$2" n || fail "$mode, $1: $2 does not show its normal face"
  xdotool key Tab
  shows "$win" "$2" f || fail "$mode, $1: Tab did not move the focus to $2"
}

for mode in "no window manager" openbox; do
  start_xvfb 800 600
  trap 'kill $APP $WM $XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT
  if [[ $mode == openbox ]]; then
    openbox >/dev/null 2>&1 &
    WM=$!
    sleep 1
  fi
  (cd "$work/catalogue" && exec "$build/quilvar") 2>"$work/err" &
  APP=$!
  win=$(wait_window "Directório QUILVAR") || fail "$mode: the main window did not open"
  sleep 0.5
  # Keys go where the X input focus is; the pointer rests on the window.
  xdotool mousemove --window "$win" 635 475

  click "$win" 502
  box=$(wait_window "Quilvar") || fail "$mode: the exit question did not appear"
  sleep 0.3
  xdotool mousemove --window "$box" 168 76 click 1
  sleep 0.3
  xdotool mousemove --window "$win" 635 475
  tab_reaches '"Não" in the exit question' 506

  # With the keyboard nowhere (the window lost the activation, and with it
  # the focus), a click on the window brings it back.
  xdotool windowfocus 0 2>/dev/null || true
  xdotool mousemove --window "$win" 635 475 click 1
  tab_reaches "a click on the window" 506

  click "$win" 504
  shows "$win" 504 d || fail "$mode: the databases screen did not open"
  click "$win" 511
  wait_window "Lista das Bases de Dados" >/dev/null || fail "$mode: the list dialog did not open"
  sleep 0.3
  xdotool key Escape
  sleep 0.3
  xdotool mousemove --window "$win" 635 475
  tab_reaches "Escape in the list dialog" 503

  click "$win" 514
  wait_window "Lista de Temas" >/dev/null || fail "$mode: the theme dialog did not open"
  sleep 0.3
  xdotool key Escape
  sleep 0.3
  xdotool mousemove --window "$win" 635 475
  tab_reaches "Escape in the theme dialog" 503
  # Shift is held until Tab is released, as the release moves the focus.
  xdotool keydown shift key Tab keyup shift
  shows "$win" 514 f || fail "$mode: after the theme dialog, Shift+Tab did not move the focus back to 514"

  click "$win" 502
  wait_window "Quilvar" >/dev/null || fail "$mode: the exit question did not appear"
  sleep 0.3
  xdotool key Return
  code=0
  wait $APP || code=$?
  [[ $code == 0 ]] || fail "$mode: ended with $code ($(cat "$work/err"))"
  kill $WM $XVFB_PID 2>/dev/null || true
  wait $WM $XVFB_PID 2>/dev/null || true
  WM=
done
echo "ok"
