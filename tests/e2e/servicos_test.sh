#!/usr/bin/env bash
# The services screen of the real program in a real X server: clicking two
# items of the list moves the open folder and redraws the header line. The
# folders are compared with the program's own folder bitmaps, their white
# taking the item's field colour; the header line with the same screen drawn
# offscreen by quilvar-shot.
set -euo pipefail
build=$1
source=$2
. "$source/tests/e2e/lib/xvfb.sh"

start_xvfb 640 480
work=$(mktemp -d)
trap 'kill $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$source/data" "$work/catalogue"
mkdir "$work/shots"
cd "$work/catalogue"
"$build/quilvar-shot" "$work/shots" >/dev/null

highlight='rgb(0,0,128)'
light_grey='rgb(192,192,192)'

# differing PICTURE X Y: how many pixels of the screen, at X,Y, differ from PICTURE.
differing() {
  local size
  size=$(identify -format '%wx%h' "$1")
  import -window root -crop "${size}+$2+$3" +repage "$work/screen.png"
  compare -metric AE "$1" "$work/screen.png" null: 2>&1 || true
}

# expect_folder NAME X Y FIELD: the folder bitmap NAME at X,Y, its white shown as FIELD.
expect_folder() {
  local bmp got
  bmp=$(echo "$1" | tr '[:upper:]' '[:lower:]')
  convert "$source/resources/$bmp.bmp" -fill "$4" -opaque white "$work/folder.png"
  for _ in $(seq 30); do
    got=$(differing "$work/folder.png" "$2" "$3")
    [[ $got == 0 ]] && return 0
    sleep 0.1
  done
  fail "$1 at $2,$3 on $4: $got pixels differ"
}

# expect_header PICTURE: the header strip, columns 139 to 498 on rows 53 to
# 67, shows PICTURE.
expect_header() {
  local got
  for _ in $(seq 30); do
    got=$(differing "$1" 139 53)
    [[ $got == 0 ]] && return 0
    sleep 0.1
  done
  fail "the header strip differs from $1 in $got pixels"
}

"$build/quilvar" &
app=$!
win=$(wait_window "Direct.*rio QUILVAR") || fail "the main window did not open"
sleep 0.5
xdotool mousemove 130 20 click 1
sleep 0.5

# Item 3, a level-2 service without sub-title, 16 pixels per item from row 101.
xdotool mousemove 87 157 click 1
expect_folder ABERTO 41 151 "$highlight"
expect_folder FECHADO 29 103 "$light_grey"
convert -size 360x13 "xc:$light_grey" "$work/empty.png"
# Rows 53 and 54 lie above the strip the selection clears.
for _ in $(seq 30); do
  got=$(differing "$work/empty.png" 139 55)
  [[ $got == 0 ]] && break
  sleep 0.1
done
[[ $got == 0 ]] || fail "the header strip of a service without sub-title is not empty: $got pixels"

# Back to item 0, level 1 with a sub-title: as the screen is on entry.
xdotool mousemove 87 109 click 1
expect_folder ABERTO 29 103 "$highlight"
expect_folder FECHADO 41 151 "$light_grey"
convert "$work/shots/servicos.png" -crop 360x15+139+53 +repage "$work/header.png"
expect_header "$work/header.png"

kill $app
wait $app 2>/dev/null || true
echo "ok"
