#!/usr/bin/env bash
# The program on a Wayland compositor without X: weston with its headless
# backend, DISPLAY unset. A compositor without a seat is refused with one
# line (SDL would crash on it). With a seat (tests/e2e/weston_seat): the
# window opens maximised with its title and the application id of its
# desktop entry (where its icon comes from), the main screen shows exactly the
# picture of quilvar-shot, a click on a navigation button changes the
# screen, Tab moves the focus, "Sim" in the exit question ends the program
# with 0; the compositor going away ends it with 1 and one line.
set -euo pipefail
build=$1
source=$2
export LC_ALL=C.UTF-8
command -v weston >/dev/null || { echo "SKIP: weston is not installed"; exit 77; }
[[ -f $build/tests/weston_seat.so ]] || { echo "SKIP: the weston seat module is not built"; exit 77; }

fail() {
  echo "FAIL: $*" >&2
  [[ -f $work/weston.log ]] && echo "weston said: $(tail -n 5 "$work/weston.log")" >&2
  exit 1
}

unset DISPLAY
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=quilvar-test
cp -r "$source/data" "$work/catalogue"
WESTON= APP=
trap 'kill $APP $WESTON 2>/dev/null || true; rm -rf "$work"' EXIT

# start_weston [MODULE]: a headless compositor drawing with pixman, 1024 x
# 768, that shows windows at once (no fading or zooming in).
printf '[core]\nidle-time=0\n[shell]\nanimation=none\nstartup-animation=none\n' >"$work/weston.ini"
start_weston() {
  weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --socket="$WAYLAND_DISPLAY" \
    --config="$work/weston.ini" ${1:+--modules="$1"} --log="$work/weston.log" &
  WESTON=$!
  for _ in $(seq 50); do
    [[ -S $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY ]] && return 0
    sleep 0.1
  done
  fail "weston did not start"
}

stop_weston() {
  kill $WESTON 2>/dev/null || true
  wait $WESTON 2>/dev/null || true
  WESTON=
}

# seat COMMAND...: one line to the seat module, which must be reading.
seat() {
  timeout 5 bash -c 'echo "$1" >"$2"' _ "$*" "$work/seat" || fail "the seat does not read its commands"
}

# where: "X Y WIDTH HEIGHT APP-ID TITLE" of the program's top-most window,
# once it shows one.
where() {
  local got
  for _ in $(seq 50); do
    rm -f "$work/where"
    seat where "$APP" "$work/where"
    for _ in $(seq 10); do
      [[ -f $work/where ]] && break
      sleep 0.05
    done
    got=$(cat "$work/where" 2>/dev/null || true)
    [[ -n $got ]] && { echo "$got"; return 0; }
    sleep 0.1
  done
  return 1
}

# ended WHAT: CODE becomes the program's exit code once it ends, within ten
# seconds.
ended() {
  for _ in $(seq 100); do
    kill -0 $APP 2>/dev/null || break
    sleep 0.1
  done
  kill -0 $APP 2>/dev/null && fail "$1: the program did not end"
  CODE=0
  wait $APP || CODE=$?
  APP=
}

# shot FILE: the compositor's output as PNG.
shot() {
  rm -f "$work/shot.ppm"
  seat shot "$work/shot.ppm"
  for _ in $(seq 50); do
    [[ -f $work/shot.ppm ]] && break
    sleep 0.05
  done
  convert "$work/shot.ppm" "$1"
}

# click X Y: a left click at (X, Y) of the program's top-most window; the
# pointer goes to rest beside the layout then, out of the pictures.
click() {
  seat move "$APP" "$1" "$2"
  seat down
  seat up
  seat move "$APP" 1000 300
}

# key CODE: a key pressed and released (Linux key codes: Tab 15, Return 28).
key() {
  seat keydown "$1"
  seat keyup "$1"
}

# shows X Y ID STATE: waits up to three seconds for a button of the main
# window, whose client area starts at (X, Y), to show that face.
declare -A button=([504]="bd 275 4 71 36" [501]="aju 467 4 84 36" [502]="sai 561 4 69 36")
shows() {
  local set bx by w h
  read -r set bx by w h <<<"${button[$3]}"
  convert "$source/resources/${set}_$4.bmp" -crop "${w}x${h}+0+0" +repage "$work/face.png"
  for _ in $(seq 30); do
    shot "$work/screen.png"
    convert "$work/screen.png" -crop "${w}x${h}+$(($1 + bx))+$(($2 + by))" +repage "$work/shown.png"
    [[ $(compare -metric AE "$work/face.png" "$work/shown.png" null: 2>&1) == 0 ]] && return 0
    sleep 0.1
  done
  return 1
}

# A compositor without a seat: one line, exit 1.
mkfifo "$work/seat"
start_weston
code=0
(cd "$work/catalogue" && exec "$build/quilvar") 2>"$work/err" || code=$?
[[ $code == 1 ]] || fail "without a seat: exit $code instead of 1 ($(cat "$work/err"))"
[[ $(wc -l <"$work/err") == 1 ]] && grep -q '^quilvar: .*offers no seat' "$work/err" ||
  fail "without a seat: $(cat "$work/err")"
stop_weston

export WESTON_SEAT_FIFO=$work/seat
start_weston "$build/tests/weston_seat.so"
"$build/quilvar-shot" --catalogue "$work/catalogue" "$work/shots" >/dev/null 2>&1 || fail "quilvar-shot failed"
(cd "$work/catalogue" && exec "$build/quilvar") 2>"$work/err" &
APP=$!
# Maximised: the whole width, down to the bottom of the output.
for _ in $(seq 50); do
  read -r x y width height app title < <(where) || fail "the window did not open: $(cat "$work/err")"
  ((width == 1024 && y + height == 768)) && break
  sleep 0.1
done
((width == 1024 && y + height == 768)) || fail "the window is $width x $height at $x,$y, not maximised"
[[ $title == "Directório QUILVAR" ]] || fail "the window's title is '$title'"
# The application id names the desktop entry, whose icon the desktop shows.
[[ $app == quilvar && -f $source/packaging/$app.desktop ]] || fail "the window's application id is '$app'"

# The pointer rests on the window, off the layout, out of the picture.
seat move "$APP" 1000 300
sleep 0.5
shot "$work/screen.png"
convert "$work/screen.png" -crop "640x480+$x+$y" +repage "$work/principal.png"
differ=$(compare -metric AE "$work/shots/principal.png" "$work/principal.png" null: 2>&1 || true)
[[ $differ == 0 ]] || fail "the main screen differs from quilvar-shot's picture in $differ pixels"

click 310 20
shows "$x" "$y" 504 d || fail "a click on the databases button did not open the databases screen"
shows "$x" "$y" 501 f || fail "the help button does not have the focus on the databases screen"
key 15
shows "$x" "$y" 502 f || fail "Tab did not move the focus from help to exit"

click 595 20
for _ in $(seq 50); do
  read -r _ _ _ _ _ title < <(where)
  [[ $title == Quilvar ]] && break
  sleep 0.1
done
[[ $title == Quilvar ]] || fail "the exit question did not appear"
sleep 0.3
key 28
ended "Return in the exit question"
[[ $CODE == 0 ]] || fail "Return in the exit question ended with $CODE ($(cat "$work/err"))"

# The compositor going away ends the program with 1 and one line.
(cd "$work/catalogue" && exec "$build/quilvar") 2>"$work/err" &
APP=$!
where >/dev/null || fail "the window did not open again"
stop_weston
ended "the compositor went away"
[[ $CODE == 1 ]] || fail "the compositor went away: exit $CODE instead of 1 ($(cat "$work/err"))"
grep -v 'plugin' "$work/err" | grep -q '^quilvar: lost the display' || fail "the compositor went away: $(cat "$work/err")"
echo "ok"
