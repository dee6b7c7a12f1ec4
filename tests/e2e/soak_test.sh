#!/usr/bin/env bash
# A soak of the real program in a real X server, half of it on a bare server
# and half under a window manager (openbox): on the sample catalogue and on
# generated ones with every awkward case, a fixed-seed stream of random inputs
# (drive.py), then every screen entered from its bar button and the exit
# question answered Yes. Fails on a crash, on a screen that does not answer, on
# a dialog or box that does not open within ten seconds of its click (with
# what the program was doing; pictures go to SOAK_EVIDENCE, by default
# BUILD/soak-evidence), on resident memory, descriptors or threads that grow
# after warm-up, and on a screen that holds other counts of blocks, drawing
# objects or windows than on its first visit. Then a stream on a Wayland
# compositor (weston with the test seat, DISPLAY unset), with dialogs, each of
# which must come on top with the keyboard, judged the same way but for the
# counts. INPUTS (default 1000) sets the length of the two long streams; the
# three others get a third of it; WAYLAND_INPUTS sets the Wayland stream's
# (0 leaves it out).
# STREAM=NAME (sample, awkward, one or large) runs that stream alone, of
# INPUTS inputs, with SEED (default 1) and MODE (bare, openbox or wayland,
# default bare).
set -euo pipefail
build=$1
source=$2
inputs=${INPUTS:-1000}
evidence=${SOAK_EVIDENCE:-$build/soak-evidence}
# Growth of resident memory allowed over the second half of the inputs, once
# the caches of fonts, pictures and the display libraries have filled.
rss_growth_kb=${RSS_GROWTH_KB:-4096}
. "$source/tests/e2e/lib/xvfb.sh"
export LC_ALL=C.UTF-8
# The driver's modules are read from the source tree, which stays as it is.
export PYTHONDONTWRITEBYTECODE=1
command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 77; }

work=$(mktemp -d)
wm=
trap 'kill $wm $XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT
python3 "$source/tests/e2e/soak/make_catalogues.py" "$source/data" "$work"
cp -r "$source/data" "$work/sample"

# desktop bare|openbox: a new X server for the next stream, with openbox
# running on it for the second; under openbox the maximised window's client
# area still holds the whole layout.
desktop() {
  if [[ -n ${XVFB_PID:-} ]]; then
    kill $wm $XVFB_PID 2>/dev/null || true
    wait $wm $XVFB_PID 2>/dev/null || true
    # The last server's log, which the program would inherit.
    exec {XVFB_LOG}<&-
  fi
  wm=
  if [[ $1 == bare ]]; then
    start_xvfb 640 480
  else
    start_xvfb 700 540
    openbox >/dev/null 2>&1 &
    wm=$!
    local _
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
      sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || fail "openbox did not start"
  fi
  # After start_xvfb, which sets a trap of its own.
  trap 'kill $wm $XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT
}

# click WINDOW X Y: a click of the left button at a point of a window.
click() {
  local x y
  read -r x y < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
  xdotool mousemove $((x + $2)) $((y + $3)) mousedown 1 mouseup 1
}

# screen_reported LOG SCREEN COUNT: waits until LOG holds COUNT reports of SCREEN.
screen_reported() {
  for _ in $(seq 100); do
    (($(grep -c "^soak: screen $2 " "$1" || true) >= $3)) && return 0
    sleep 0.1
  done
  return 1
}

# soak NAME COUNT SEED bare|openbox: a stream of COUNT inputs on the
# catalogue NAME.
soak() {
  local name=$1 count=$2 seed=$3 log=$work/$1.log flags=()
  desktop "$4"
  [[ $4 == openbox ]] && flags=(--wm)
  cd "$work/$name"
  # When the driver answers the exit question Yes, or a random input does
  # before the driver sees the question, the program must have ended with 0;
  # the stream goes on in a new start of the program.
  local first=0 app code starts=0 win
  : >"$log"
  while :; do
    "$build/quilvar-soak" 2>>"$log" &
    app=$!
    starts=$((starts + 1))
    win=$(wait_window "Direct.*rio QUILVAR") || fail "$name: the main window did not open"
    code=0
    first=$(python3 "$source/tests/e2e/soak/drive.py" "${flags[@]}" "$app" "$win" "$seed" "$first" "$count" \
      "$work/$name" "$evidence/$name") || code=$?
    ((code == 0)) && break
    ((code == 10)) || fail "$name ($4): the driver failed; the program's last lines: $(tail -n 5 "$log")"
    code=0
    wait $app || code=$?
    ((code == 0)) || fail "$name: the program ended with $code at input $first: $(tail -n 5 "$log")"
  done

  # Every screen still answers its bar button, starting from the one after
  # the screen shown, so that each press changes the screen.
  sleep 0.5
  local shown order=(1 4 3 2 5) at=0 k screen before
  local -A bar_x=([1]=14 [4]=98 [3]=171 [2]=275 [5]=467)
  shown=$(grep '^soak: screen' "$log" | tail -n 1 | awk '{print $3}')
  for k in 0 1 2 3 4; do [[ ${order[k]} == "$shown" ]] && at=$k; done
  for k in 1 2 3 4 5; do
    screen=${order[(at + k) % 5]}
    before=$(grep -c "^soak: screen $screen " "$log" || true)
    click "$win" $((bar_x[$screen] + 10)) 20
    screen_reported "$log" "$screen" $((before + 1)) || fail "$name: screen $screen did not answer its button"
  done

  # Each screen holds what it held on its first visit.
  awk -v name="$name" '/^soak: screen/ {
      key = $3; counts = $5 " " $7 " " $9
      if (!(key in first)) first[key] = counts
      else if (first[key] != counts) { print name ": screen " key " holds " counts " (blocks objects windows), " first[key] " at first"; bad = 1 }
    } END { exit bad }' "$log" || fail "$name: counts changed between visits"

  # Resident memory, descriptors and threads are flat after warm-up.
  python3 "$source/tests/e2e/soak/growth.py" "$name" "$work/$name.samples" $((count / 2)) "$rss_growth_kb" ||
    fail "$name: the program grows after warm-up"

  click "$win" 595 20
  local box
  box=$(wait_window "Quilvar") || fail "$name: the exit question did not appear"
  click "$box" 10 10
  xdotool key s
  code=0
  wait $app || code=$?
  ((code == 0)) || fail "$name: the program ended with $code after Yes: $(tail -n 5 "$log")"
  echo "$name ($4): $count inputs, $(grep -c '^soak: screen' "$log") screen changes, $(grep -vc "^Quilvar$" "$work/$name.opened")" \
    "list dialogs and $(grep -c "^Quilvar$" "$work/$name.opened") exit questions opened, $starts start(s)"
}

# soak_wayland NAME COUNT SEED: a stream of COUNT inputs on the catalogue
# NAME, on a new weston with the test seat.
soak_wayland() {
  local name=$1 count=$2 seed=$3 log=$work/$1.wayland.log records=$work/$1.wayland
  if ((count == 0)); then
    echo "$name (wayland): no inputs asked for"
    return 0
  fi
  if ! command -v weston >/dev/null || [[ ! -f $build/tests/weston_seat.so ]]; then
    echo "$name (wayland): skipped, weston or its test seat is missing"
    return 0
  fi
  kill $wm ${XVFB_PID:-} 2>/dev/null || true
  wait $wm ${XVFB_PID:-} 2>/dev/null || true
  wm= XVFB_PID=
  local runtime=$work/wayland-run
  mkdir -p -m 700 "$runtime"
  rm -f "$work/seat" && mkfifo "$work/seat"
  printf '[core]\nidle-time=0\n[shell]\nanimation=none\nstartup-animation=none\n' >"$work/weston.ini"
  XDG_RUNTIME_DIR=$runtime WESTON_SEAT_FIFO=$work/seat weston --backend=headless-backend.so --use-pixman \
    --width=1024 --height=768 --socket=quilvar-soak --config="$work/weston.ini" \
    --modules="$build/tests/weston_seat.so" --log="$work/weston.log" &
  weston_pid=$!
  trap 'kill ${weston_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
  for _ in $(seq 50); do [[ -S $runtime/quilvar-soak ]] && break; sleep 0.1; done
  [[ -S $runtime/quilvar-soak ]] || fail "weston did not start: $(tail -n 3 "$work/weston.log")"
  cd "$work/$name"
  local first=0 app code starts=0
  : >"$log"
  while :; do
    env -u DISPLAY XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=quilvar-soak "$build/quilvar-soak" 2>>"$log" &
    app=$!
    starts=$((starts + 1))
    code=0
    first=$(python3 "$source/tests/e2e/soak/wayland_drive.py" "$work/seat" "$app" "$log" "$seed" "$first" \
      "$count" "$records") || code=$?
    ((code == 0)) && break
    ((code == 10)) || fail "$name (wayland): the driver failed; the program's last lines: $(tail -n 5 "$log")"
    code=0
    wait $app || code=$?
    ((code == 0)) || fail "$name (wayland): the program ended with $code at input $first: $(tail -n 5 "$log")"
  done
  python3 "$source/tests/e2e/soak/growth.py" "$name (wayland)" "$records.samples" $((count / 2)) "$rss_growth_kb" ||
    fail "$name (wayland): the program grows after warm-up"
  kill $app
  wait $app 2>/dev/null || true
  kill $weston_pid
  wait $weston_pid 2>/dev/null || true
  echo "$name (wayland): $count inputs, $(grep -vc "^Quilvar$" "$records.opened" || true)" \
    "list dialogs and $(grep -c "^Quilvar$" "$records.opened" || true) exit questions opened, $starts start(s)"
}

if [[ -n ${STREAM:-} ]]; then
  [[ -d $work/$STREAM ]] || fail "no stream $STREAM"
  if [[ ${MODE:-bare} == wayland ]]; then
    soak_wayland "$STREAM" "$inputs" "${SEED:-1}"
  else
    soak "$STREAM" "$inputs" "${SEED:-1}" "${MODE:-bare}"
  fi
  echo "ok"
  exit 0
fi
soak sample "$inputs" 1 bare
soak awkward "$inputs" 2 openbox
soak one $((inputs / 3)) 3 bare
soak large $((inputs / 3)) 4 openbox
soak_wayland sample "${WAYLAND_INPUTS:-$((inputs / 3))}" 5
echo "ok"
