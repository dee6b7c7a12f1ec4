#!/usr/bin/env bash
# The databases screen in a real X server: the six buttons with the mouse and
# the keyboard, the list and theme dialogs answered with keys, and leaving the
# screen at the last database and coming back. The header line is compared
# with the one quilvar-shot draws for the same database.
set -euo pipefail
build=$1
source=$2
. "$source/tests/e2e/lib/xvfb.sh"

start_xvfb 640 480
work=$(mktemp -d)
trap 'kill $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$source/data" "$work/catalogue"

# grab NAME WxH+X+Y: a screen area into $work/NAME.png.
grab() {
  import -window root -crop "$2" +repage "$work/$1.png" 2>/dev/null
}
# same A B: the two pictures have no pixel apart.
same() {
  [[ $(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1) == 0 ]]
}
# The header band: columns 139 to 627, rows 56 to 69.
band=489x14+139+56
# expect_band NAME WHAT: waits up to three seconds for the band to equal
# the picture NAME, since a busy machine may paint late.
expect_band() {
  for _ in $(seq 30); do
    grab band "$band"
    same band "$1" && return 0
    sleep 0.1
  done
  fail "the header band is not $2"
}
expect_pixel() {
  local got
  got=$(wait_pixel "$1" "$2" "$3")
  [[ $got == "$3" ]] || fail "pixel $1,$2 is $got, expected $3 ($4)"
}
# expect_moves FIRST PREVIOUS NEXT LAST, each on or off: the middle of each
# button's arrow is black on its enabled faces and white on its disabled one.
expect_moves() {
  local x names=(first previous next last) xs=(57 95 179 213) i=0
  for state in "$@"; do
    x=${xs[$i]}
    if [[ $state == on ]]; then
      expect_pixel "$x" 406 0,0,0 "${names[$i]} enabled"
    else
      expect_pixel "$x" 406 255,255,255 "${names[$i]} disabled"
    fi
    i=$((i + 1))
  done
}
# answer TITLE KEY...: waits for the dialog and types the keys. They go
# through the server, as a keyboard's do, so that the release of the key that
# closes the dialog reaches the window under it.
answer() {
  local title=$1
  shift
  wait_window "$title" >/dev/null || fail "the dialog $title did not open"
  sleep 0.3
  xdotool key --delay 100 "$@"
  for _ in $(seq 30); do
    xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the dialog $title did not close"
}

cd "$work/catalogue"
"$build/quilvar-shot" "$work/shot" || fail "quilvar-shot failed"
convert "$work/shot/bases.png" -crop "$band" +repage "$work/first.png"

"$build/quilvar" &
app=$!
trap 'kill $app 2>/dev/null || true; kill $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT
wait_window "Direct.*rio QUILVAR" >/dev/null || fail "the main window did not open"
sleep 0.5

# The databases button: the first database, first and previous disabled.
xdotool mousemove 310 22 click 1
expect_moves off off on on
expect_band first "the first database's, as quilvar-shot draws it"

# Tab from the help button to exit, then past the disabled first and
# previous to the list and next; the space bar presses next.
xdotool key --delay 100 Tab Tab Tab space
expect_moves on on on on
grab second "$band"
same second first && fail "next did not change the header"

# Last with the mouse, then away to the services screen and back.
xdotool mousemove 213 406 click 1
expect_moves on on off off
sleep 0.3
grab last "$band"
xdotool mousemove 131 22 click 1
expect_pixel 57 406 192,192,192 "the databases screen's buttons gone"
xdotool mousemove 310 22 click 1
expect_moves on on off off
expect_band last "the last database's after coming back"

# The list: Escape changes nothing; then the first entry picked with the
# keys (Tab to Cancel, Tab to the list, Down onto its first entry) and Enter.
xdotool mousemove 137 406 click 1
answer "Lista das Bases de Dados" Escape
expect_moves on on off off
expect_band last "the last database's after Escape"
xdotool mousemove 137 406 click 1
answer "Lista das Bases de Dados" Tab Tab Down Return
expect_moves off off on on
expect_band first "the first database's after picking it from the list"

# The themes: the first theme, then all of them again.
xdotool mousemove 260 406 click 1
answer "Lista de Temas" Tab Tab Down Down Return
expect_moves off off on on
grab theme "$band"
same theme first && fail "choosing a theme did not change the header"
xdotool mousemove 260 406 click 1
answer "Lista de Temas" Tab Tab Down Return
expect_moves off off on on
expect_band first "the first database's with all themes again"

# Exit.
xdotool mousemove 595 20 click 1
box=$(wait_window "Quilvar") || fail "the exit question did not appear"
sleep 0.3
xdotool key --window "$box" Return 2>/dev/null || true
for _ in $(seq 50); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
kill -0 $app 2>/dev/null && fail "the program did not end after Yes"
wait $app || fail "the program ended with $? instead of 0"
echo "ok"
