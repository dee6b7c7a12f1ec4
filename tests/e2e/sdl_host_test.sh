#!/usr/bin/env bash
# The sdl host in a real X server: it draws without loading any OpenGL or
# other graphics driver library; an X error about a window that is gone (a
# client message sent on a second connection to a window just destroyed, as
# SDL's wake-up event is) is told once and ignored; any other X error, the
# window destroyed by another client and the display going away end the
# program with 1 and one clear line; without a session bus it starts no
# helper process to look for one. A burst of 100,000 input events in one go
# leaves the program answering: the exit question it ends with opens within
# a minute (SDL alone, its whole event queue searched at each key release,
# took many minutes).
set -euo pipefail
build=$1
source=$2
. "$source/tests/e2e/lib/xvfb.sh"
export LC_ALL=C.UTF-8
probe=$build/tests/sdl_host_probe

start_xvfb 640 480
work=$(mktemp -d)
trap 'kill $XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT

"$probe" no-gl >"$work/out" || fail "a graphics driver library is loaded: $(cat "$work/out")"

# The program itself, after every screen has been entered.
cp -r "$source/data" "$work/catalogue"
(cd "$work/catalogue" && exec "$build/quilvar") &
app=$!
wait_window "Directório QUILVAR" >/dev/null || fail "the main window did not open"
for x in 130 220 310 500 50; do
  xdotool mousemove $x 20 click 1
  sleep 0.3
done
if grep -E 'libGL|libEGL|libOpenGL|libvulkan|_dri\.so|libgallium' /proc/$app/maps >"$work/maps"; then
  fail "quilvar loaded: $(awk '{print $6}' "$work/maps" | sort -u | tr '\n' ' ')"
fi
kill $app
wait $app 2>/dev/null || true

code=0
"$probe" gone-window >"$work/out" 2>"$work/err" || code=$?
[[ $code == 0 && $(cat "$work/out") == "went on" ]] || fail "an error about a gone window ended the program ($code): $(cat "$work/err")"
[[ $(wc -l <"$work/err") == 1 ]] || fail "the two errors about gone windows were told $(wc -l <"$work/err") times: $(cat "$work/err")"
grep -q '^sdl_host_probe: ignored an X error about a window that is gone: BadWindow' "$work/err" ||
  fail "the error about a gone window was told as: $(cat "$work/err")"

code=0
"$probe" bad-request >"$work/out" 2>"$work/err" || code=$?
[[ $code == 1 ]] || fail "a bad request ended with $code instead of 1"
[[ ! -s "$work/out" ]] || fail "the program went on after a bad request"
grep -q '^sdl_host_probe: X error: BadValue' "$work/err" || fail "the bad request was told as: $(cat "$work/err")"
! grep -q 'X Error of failed request' "$work/err" || fail "Xlib's own handler ran: $(cat "$work/err")"
# Another client destroying the window ends the program with one line.
(cd "$work/catalogue" && exec "$build/quilvar") 2>"$work/err" &
app=$!
win=$(wait_window "Directório QUILVAR") || fail "the main window did not open"
xdotool windowclose "$win"
for _ in $(seq 50); do
  kill -0 $app 2>/dev/null || break
  sleep 0.1
done
kill -0 $app 2>/dev/null && { kill $app; fail "the program outlived its destroyed window"; }
code=0
wait $app || code=$?
[[ $code == 1 ]] || fail "the window was destroyed: exit $code instead of 1"
[[ $(wc -l <"$work/err") == 1 ]] && grep -q '^quilvar: another program destroyed the window' "$work/err" ||
  fail "the window was destroyed: $(cat "$work/err")"

# A burst of input events: the click on the exit button at its end is
# answered, and so is No.
(cd "$work/catalogue" && exec "$build/quilvar") 2>"$work/err" &
app=$!
wait_window "Directório QUILVAR" >/dev/null || fail "the main window did not open"
sleep 0.3
"$build/tests/input_burst" $app 100000 60 >"$work/out" || fail "the burst was not answered: $(cat "$work/err")"
wait_window Quilvar >/dev/null || fail "the exit question is not shown after the burst"
xdotool key n
sleep 0.5
! xdotool search --onlyvisible --name "^Quilvar$" >/dev/null || fail "the exit question did not answer No after the burst"
kill $app
wait $app 2>/dev/null || true

# Without a session bus, starting runs no helper to look for one: a
# dbus-launch first on PATH tells if it was run.
mkdir "$work/bin"
printf '#!/bin/sh\ntouch "%s/launched"\nexit 1\n' "$work" >"$work/bin/dbus-launch"
chmod +x "$work/bin/dbus-launch"
(cd "$work/catalogue" && env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR PATH="$work/bin:$PATH" \
  "$build/quilvar") &
app=$!
wait_window "Directório QUILVAR" >/dev/null || fail "the main window did not open"
kill $app
wait $app 2>/dev/null || true
[[ ! -e $work/launched ]] || fail "starting ran dbus-launch"

# The display going away ends the program with one line.
(cd "$work/catalogue" && exec "$build/quilvar") 2>"$work/err" &
app=$!
wait_window "Directório QUILVAR" >/dev/null || fail "the main window did not open"
kill $XVFB_PID
code=0
wait $app || code=$?
[[ $code == 1 ]] || fail "the display went away: exit $code instead of 1"
grep -q '^quilvar: lost the connection to the display' "$work/err" || fail "the display went away: $(cat "$work/err")"
echo "ok"
