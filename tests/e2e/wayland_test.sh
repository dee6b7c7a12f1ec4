#!/usr/bin/env bash
# The program on a Wayland compositor without X: weston with its headless
# backend, DISPLAY unset. A compositor without a seat is refused with one
# line (SDL would crash on it). With a seat (tests/e2e/weston_seat): the
# window opens maximised with its title and the application id of its
# desktop entry (where its icon comes from), the main screen shows exactly the
# picture of quilvar-shot, a click on a navigation button changes the
# screen, Tab moves the focus; each dialog and box (the two lists, the exit
# question answered No) opens many times in a row and in turns, each time on
# top with the keyboard, and answers its key; "Sim" in the exit question ends
# the program with 0. A catalogue that cannot be read shows its box on top
# with the keyboard, again at each start. The compositor going away ends the
# program with 1 and one line; with a dead X display beside the compositor
# the program opens on the compositor.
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

# where: "X Y WIDTH HEIGHT FOCUS APP-ID TITLE" of the program's top-most
# window, once it shows one (FOCUS 1 when it has the keyboard).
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

# maximised: waits up to five seconds for the program's top-most window to
# come to rest maximised (the whole width, down to the bottom of the output),
# so that a click lands where the layout is; sets x, y, width, height, app
# and title from it.
maximised() {
  for _ in $(seq 50); do
    read -r x y width height _ app title < <(where) || fail "the window did not open: $(cat "$work/err")"
    ((width == 1024 && y + height == 768)) && return 0
    sleep 0.1
  done
  fail "the window is $width x $height at $x,$y, not maximised"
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

# on_top TITLE: waits up to five seconds for the program's top-most window
# to be the one titled TITLE, with the keyboard.
on_top() {
  local focus= title=
  for _ in $(seq 50); do
    read -r _ _ _ _ focus _ title < <(where) || true
    [[ $title == "$1" && $focus == 1 ]] && return 0
    sleep 0.1
  done
  echo "'$title' (keyboard: $focus)"
  return 1
}

# dialog NAME: opens that dialog or box of the databases screen's program
# (lista, tema, or sair, the exit question), checks that it comes on top
# with the keyboard, answers it with Escape (No for the question) and checks
# that the main window is back on top with the keyboard.
declare -A opener=([lista]="137 405" [tema]="260 405" [sair]="595 20")
declare -A opened=([lista]="Lista das Bases de Dados" [tema]="Lista de Temas" [sair]=Quilvar)
declare -A answer=([lista]=1 [tema]=1 [sair]=49)
dialog() {
  local seen
  click ${opener[$1]}
  seen=$(on_top "${opened[$1]}") || fail "dialog $2 ($1) is not on top with the keyboard: $seen on top"
  key ${answer[$1]}
  seen=$(on_top "Directório QUILVAR") || fail "dialog $2 ($1) did not answer its key: $seen on top"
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
maximised
[[ $title == "Directório QUILVAR" ]] || fail "the window's title is '$title'"
# The application id names the desktop entry, whose icon the desktop shows.
[[ $app == quilvar && -f $source/packaging/$app.desktop.in ]] || fail "the window's application id is '$app'"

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

# A dialog stays above its owner when the owner is clicked.
click ${opener[lista]}
seen=$(on_top "${opened[lista]}") || fail "the list is not on top with the keyboard: $seen on top"
read -r dx dy _ <<<"$(where)"
seat move "$APP" $((x + 5 - dx)) $((y + 450 - dy))
seat down
seat up
sleep 0.3
seen=$(on_top "${opened[lista]}") || fail "a click on the main window put the list under it: $seen on top"
key 1
seen=$(on_top "Directório QUILVAR") || fail "the list did not answer Escape: $seen on top"

# Each dialog and box many times in a row, then in turns.
n=0
for name in lista lista lista tema tema tema sair sair sair $(for _ in 1 2 3 4 5; do echo lista tema sair; done); do
  n=$((n + 1))
  dialog $name $n
done

click 595 20
seen=$(on_top Quilvar) || fail "the exit question is not on top with the keyboard: $seen on top"
key 28
ended "Return in the exit question"
[[ $CODE == 0 ]] || fail "Return in the exit question ended with $CODE ($(cat "$work/err"))"

# A catalogue that cannot be read: its box, at each start, on top with the
# keyboard; Return ends the program with 1.
mkdir "$work/empty"
for start in 1 2 3; do
  (cd "$work/catalogue" && exec "$build/quilvar" "$work/empty") 2>"$work/err" &
  APP=$!
  seen=$(on_top "Erro de Leitura") || fail "start $start: the reading error is not on top with the keyboard: $seen"
  key 28
  ended "Return in the reading error"
  [[ $CODE == 1 ]] || fail "start $start: the reading error ended the program with $CODE ($(cat "$work/err"))"
done

# A dead X display beside the compositor: the program opens on the
# compositor.
(cd "$work/catalogue" && DISPLAY=:99 exec "$build/quilvar") 2>"$work/err" &
APP=$!
seen=$(on_top "Directório QUILVAR") || fail "with a dead DISPLAY the window did not open: $seen ($(cat "$work/err"))"
maximised
click 595 20
seen=$(on_top Quilvar) || fail "with a dead DISPLAY the exit question is not on top: $seen"
key 28
ended "Return in the exit question with a dead DISPLAY"
[[ $CODE == 0 ]] || fail "with a dead DISPLAY, Return in the exit question ended with $CODE ($(cat "$work/err"))"

# The compositor going away ends the program with 1 and one line.
(cd "$work/catalogue" && exec "$build/quilvar") 2>"$work/err" &
APP=$!
where >/dev/null || fail "the window did not open again"
stop_weston
ended "the compositor went away"
[[ $CODE == 1 ]] || fail "the compositor went away: exit $CODE instead of 1 ($(cat "$work/err"))"
[[ $(grep -v 'plugin' "$work/err") == "quilvar: lost the display: "* && $(grep -c 'lost the display' "$work/err") == 1 ]] ||
  fail "the compositor went away: $(cat "$work/err")"
echo "ok"
