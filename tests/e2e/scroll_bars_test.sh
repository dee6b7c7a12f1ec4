#!/usr/bin/env bash
# The program in a real X server: clicks on the arrows and the trough of the
# links table's scroll bar move the table's rows by whole 20-pixel rows, and
# those of the welcome pane's bar move the pane by its lines; on 70,000
# links, the thumb dragged to the bottom shows the last page, as End does.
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
# part NAME WxH+X+Y OUT: an area of a grabbed picture.
part() {
  convert "$work/$1.png" -crop "$2" +repage "$work/$3.png"
}
# same A B: the two pictures have no pixel apart.
same() {
  [[ $(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1) == 0 ]]
}
# grab_changed NAME GEOMETRY PREVIOUS: grabs until the area differs from
# PREVIOUS, for up to three seconds, since a busy machine may paint late.
grab_changed() {
  for _ in $(seq 30); do
    grab "$1" "$2"
    same "$1" "$3" || return 0
    sleep 0.1
  done
  return 1
}

cd "$work/catalogue"
"$build/quilvar" &
app=$!
trap 'kill $app 2>/dev/null || true; kill $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT
wait_window "Direct.*rio QUILVAR" >/dev/null || fail "the main window did not open"
sleep 0.5

# The welcome pane, 383 x 213 at (23, 83), with its bar at (407, 83).
pane=383x213+23+83
grab pane0 $pane
xdotool mousemove 415 288 click 1  # the down arrow
grab_changed pane1 $pane pane0 || fail "the welcome pane did not move on the down arrow"
# Its text moved up by one line: some line height from 8 to 24 pixels puts
# the old text, that many rows lower, where the new one is.
moved=0
for h in $(seq 8 24); do
  part pane0 "383x150+0+$h" old
  part pane1 "383x150+0+0" new
  if same old new; then moved=$h; break; fi
done
[[ $moved != 0 ]] || fail "the welcome pane did not move by one line"
xdotool mousemove 415 250 click 1  # the trough below the thumb: a page down
grab_changed pane2 $pane pane1 || fail "the welcome pane did not move on the trough"
xdotool mousemove 415 100 click 1  # the trough above the thumb: a page back up
grab_changed pane3 $pane pane2 || fail "the welcome pane did not move back on the trough"
same pane3 pane1 || fail "a page down and a page up did not bring the welcome pane back"

# The links screen; the table's rows and rules, 538 x 198 at (42, 97), with
# bar ID_SCR_LIGA at (580, 96).
xdotool mousemove 220 20 click 1
table=538x198+42+97
for _ in $(seq 30); do
  [[ $(pixel 578 116) == 0,0,0 ]] && break
  sleep 0.1
done
[[ $(pixel 578 116) == 0,0,0 ]] || fail "the links table did not appear"
sleep 0.3
grab t0 $table
# shifted A B DY ROWS: B shows A's rows moved by DY pixels (negative: up).
shifted() {
  local rows=$((198 - ${3#-}))
  if (($3 < 0)); then
    part "$1" "538x$rows+0+${3#-}" old
    part "$2" "538x$rows+0+0" new
  else
    part "$1" "538x$rows+0+0" old
    part "$2" "538x$rows+0+$3" new
  fi
  same old new
}
xdotool mousemove 588 287 click 1  # the down arrow
grab_changed t1 $table t0 || fail "the table did not move on the down arrow"
shifted t0 t1 -20 || fail "the down arrow did not move the rows up by 20 pixels"
xdotool mousemove 588 250 click 1  # the trough below the thumb: nine rows down
grab_changed t2 $table t1 || fail "the table did not move on the trough"
shifted t1 t2 -180 || fail "the trough did not move the rows up by 180 pixels"
xdotool mousemove 588 104 click 1  # the up arrow
grab_changed t3 $table t2 || fail "the table did not move on the up arrow"
shifted t2 t3 20 || fail "the up arrow did not move the rows down by 20 pixels"
xdotool mousemove 588 120 click 1  # the trough above the thumb: back to the top
grab_changed t4 $table t3 || fail "the table did not move on the trough above the thumb"
shifted t3 t4 180 || fail "the trough did not move the rows down by 180 pixels"
same t4 t0 || fail "the table is not back at its first record"

# The exit button asks; Yes ends the program with 0.
xdotool mousemove 595 20 click 1
box=$(wait_window "Quilvar") || fail "the exit question did not appear"
sleep 0.3
xdotool key --window "$box" Return 2>/dev/null || true  # the box may be gone before the key is released
for _ in $(seq 50); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
kill -0 $app 2>/dev/null && fail "the program did not end after Yes"
wait $app || fail "the program ended with $? instead of 0"

# 70,000 links, more than 16 bits count: the thumb pressed and held,
# dragged below the bar and let go there shows the last ten, as the table
# of a catalogue of only those ten shows them at its top.
links() {
  awk -v from="$1" 'BEGIN { for (i = from; i < 70000; i++) printf "PAIS %05d;REDE %05d;%d;1\r\n", i, i, 1000 + i }'
}
cp -r "$work/catalogue" "$work/last"
links 0 >"$work/catalogue/Lig_Int.txt"
links 69990 >"$work/last/Lig_Int.txt"
"$build/quilvar-shot" --catalogue "$work/last" "$work/shots" >/dev/null 2>&1 || fail "quilvar-shot failed"
convert "$work/shots/ligacoes.png" -crop $table +repage "$work/last.png"
"$build/quilvar" &
app=$!
wait_window "Direct.*rio QUILVAR" >/dev/null || fail "the main window did not open on 70,000 links"
sleep 0.5
xdotool mousemove 220 20 click 1
for _ in $(seq 30); do
  [[ $(pixel 578 116) == 0,0,0 ]] && break
  sleep 0.1
done
sleep 0.3
grab long0 $table
xdotool mousemove 588 120 mousedown 1 mousemove 588 200 mousemove 588 470 mouseup 1
grab_changed dragged $table long0 || fail "the thumb's drag did not move the table"
for _ in $(seq 30); do
  same dragged last && break
  sleep 0.1
  grab dragged $table
done
same dragged last || fail "the thumb dragged to the bottom of 70,000 links does not show the last ten"
kill $app
echo "ok"
