#!/usr/bin/env bash
# Fifty times under a window manager (openbox): start quilvar, minimise it,
# restore it, answer Yes to the exit question; each run ends with 0, and no X
# error ends it or is reported as more than one about a window that is gone.
set -euo pipefail
build=$1
source=$2
. "$source/tests/e2e/lib/xvfb.sh"
export LC_ALL=C.UTF-8
command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 77; }

start_xvfb 640 480
work=$(mktemp -d)
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm $XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
cp -r "$source/data" "$work/catalogue"
cd "$work/catalogue"

# wait_map_state WINDOW STATE: up to three seconds for xwininfo's map state.
wait_map_state() {
  for _ in $(seq 30); do
    xwininfo -id "$1" 2>/dev/null | grep -q "Map State: $2" && return 0
    sleep 0.1
  done
  return 1
}

for cycle in $(seq 50); do
  "$build/quilvar" 2>"$work/err" &
  app=$!
  win=$(wait_window "Directório QUILVAR") || fail "cycle $cycle: the main window did not open"
  sleep 0.2
  "$build/tests/wm_request" minimize "$win"
  wait_map_state "$win" IsUnMapped || fail "cycle $cycle: the window was not minimised"
  xdotool windowactivate "$win" 2>/dev/null || true
  wait_map_state "$win" IsViewable || fail "cycle $cycle: the window was not restored"
  sleep 0.2
  xdotool mousemove 0 0 mousemove --window "$win" 595 20 click 1
  wait_window "Quilvar" >/dev/null || fail "cycle $cycle: the exit question did not appear"
  sleep 0.2
  # Through the server's own input: a key sent to the box alone would stay
  # down on the server once the box is gone, and answer the next run's box.
  xdotool key Return
  code=0
  wait $app || code=$?
  [[ $code == 0 ]] || fail "cycle $cycle: ended with $code: $(cat "$work/err")"
  # An error about a window that is gone may be told (once); no other.
  ! grep -q "X Error of failed request\|^quilvar: X error" "$work/err" || fail "cycle $cycle: $(cat "$work/err")"
done
echo "ok"
