#!/usr/bin/env bash
# The Windows programs under wine in Xvfb, beside the Linux build's, with no
# window manager: quilvar-check.exe --dump prints the same bytes, found in
# the same places, in any letter case and under names that are not ASCII; quilvar-shot.exe writes the same
# pictures; quilvar.exe shows each screen as quilvar-shot draws it and, for
# the same real input (buttons, the list dialog by keyboard, the wheel,
# Tab), the same pixels as the Linux program, its dialogs and boxes too;
# minimised and restored from the window menu, it shows its screen again;
# the close box and Alt+F4 ask the exit question, No keeps it running and
# Yes ends it with 0; a catalogue it cannot read shows its box and ends it
# with 1; on a screen of twice the size it draws at twice the size.
# Usage: windows_test.sh PACKAGE-FOLDER LINUX-BUILD SOURCE
set -euo pipefail
package=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
source=$(cd "$3" && pwd)
. "$source/tests/e2e/lib/xvfb.sh"
# Window titles are read in the encoding of their properties.
export LC_ALL=C.UTF-8

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
[[ -x $wine ]] || { echo "FAIL: wine64 is not installed"; exit 1; }

# Nothing of this test shows on the caller's display.
unset DISPLAY
work=$(mktemp -d)
APP=
# One prefix for every run of this test, fresh in the scratch folder.
export WINEPREFIX=$work/prefix WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
cleanup() {
  [[ -n $APP ]] && kill "$APP" 2>/dev/null
  "$wineserver" -k 2>/dev/null
  [[ -n ${XVFB_PID:-} ]] && kill "$XVFB_PID" 2>/dev/null
  [[ -n ${KEEP:-} ]] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

# The prefix is made without a display while the Linux program runs: none of
# its windows can come in the way of the pictures.
(env -u DISPLAY timeout 120 "$wine" wineboot -i >/dev/null 2>&1; timeout 60 "$wineserver" -w) &
prefix_made=$!

cp -r "$source/data" "$work/data"
"$build/quilvar-shot" --catalogue "$work/data" "$work/shot" 2>/dev/null || fail "quilvar-shot failed"

# --- the .exe's own resources, as Explorer reads them ---------------------

version=$(sed -n 's/^project(quilvar VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
x86_64-w64-mingw32-windres -i "$package/quilvar.exe" -J coff -O rc >"$work/resources.rc" 2>/dev/null ||
  fail "the resources of quilvar.exe cannot be read"
grep -q "VALUE \"FileVersion\", \"$version\"" "$work/resources.rc" ||
  fail "quilvar.exe's version information does not give version $version"
grep -q 'VALUE "ProductName", L"Direct\\363rio QUILVAR"' "$work/resources.rc" ||
  fail "quilvar.exe's version information does not name the program"
# The icon at each size Explorer shows, in 32 bits; the side in octal, 256
# written as 0.
for side in 16:020 24:030 32:040 48:060 64:100 128:200 256:000; do
  octal=${side#*:}
  grep -q "\"\\\\$octal\\\\$octal\\\\000\\\\000\", 1, 32" "$work/resources.rc" ||
    fail "quilvar.exe's icon has no picture of ${side%:*} pixels a side"
done

# --- quilvar-check.exe --dump, and where the programs look ---------------

# The catalogue saved as editors save it today: UTF-8, LF line ends.
mkdir "$work/utf8"
for f in "$work"/data/*; do
  iconv -f WINDOWS-1252 -t UTF-8 "$f" | tr -d '\r' >"$work/utf8/$(basename "$f")"
done
# And with its names in capitals, as catalogues copied from other systems come.
mkdir "$work/capitals"
for f in "$work"/data/*; do
  name=$(basename "$f")
  cp "$f" "$work/capitals/${name^^}"
done
mkdir "$work/empty"
# A folder whose name is not ASCII, given on the command line.
cp -r "$work/data" "$work/catálogo"

wait $prefix_made || true
"$wineserver" -k 2>/dev/null || true

# dump_case NAME RUN-IN ARGUMENT EXPECTED-FOLDER NAMED: quilvar-check.exe
# --dump, run in RUN-IN with ARGUMENT (or none), prints what the Linux build
# prints for EXPECTED-FOLDER, and names on standard error the folder it
# read, whose Windows path ends in NAMED (a regular expression of the name
# as printed, each backslash doubled).
dump_case() {
  local name=$1 run_in=$2 argument=$3 expected=$4 named=$5 code=0
  "$build/quilvar-check" --dump "$expected" >"$work/$name.linux.json" 2>/dev/null ||
    fail "$name: the Linux dump failed"
  (cd "$run_in" && exec timeout 60 "$wine" "$package/quilvar-check.exe" --dump ${argument:+"$argument"}) \
    >"$work/$name.json" 2>"$work/$name.err" || code=$?
  [[ $code == 0 ]] || fail "$name: quilvar-check.exe --dump ended with $code: $(cat "$work/$name.err")"
  cmp -s "$work/$name.json" "$work/$name.linux.json" ||
    fail "$name: the dump differs from the Linux one: $(cmp "$work/$name.json" "$work/$name.linux.json")"
  tr -d '\r' <"$work/$name.err" | grep -qiE "reading the catalogue in .*$named\$" ||
    fail "$name: standard error does not name the folder $named: $(cat "$work/$name.err")"
}
appdata=$(echo "$WINEPREFIX"/drive_c/users/*/AppData/Roaming)
dump_case "sample" "$work" "data" "$work/data" '\\\\data'
dump_case "utf-8" "$work" "utf8" "$work/utf8" '\\\\utf8'
dump_case "capitals" "$work" "capitals" "$work/capitals" '\\\\capitals'
dump_case "current-folder" "$work/data" "" "$work/data" '\\\\data'
dump_case "one-file-given" "$work" "data/Lig_Int.txt" "$work/data" '\\\\data'
dump_case "accented-folder" "$work" "catálogo" "$work/catálogo" '\\\\catálogo'
dump_case "file-in-accented-folder" "$work" "catálogo/serv.txt" "$work/catálogo" '\\\\catálogo'
dump_case "beside-the-exe" "$work/empty" "" "$package/catalogo" '\\\\catalogo'
mkdir "$appdata/Quilvar"
cp "$work"/utf8/* "$appdata/Quilvar/"
dump_case "appdata" "$work/empty" "" "$appdata/Quilvar" 'C:\\\\users\\\\[^\\]+\\\\AppData\\\\Roaming\\\\Quilvar'
rm -rf "$appdata/Quilvar"

# quilvar-check.exe's diagnostics and exit codes are the Linux ones, in
# lines ended by CR LF as Windows text is; also for a catalogue with errors
# (a database record cut short).
mkdir "$work/broken-check"
cp "$work"/data/* "$work/broken-check/"
head -c 200 "$work/data/ltbds.txt" >"$work/broken-check/ltbds.txt"
for folder in data utf8 broken-check; do
  linux_code=0 code=0
  (cd "$work" && "$build/quilvar-check" --verbose "$folder") >"$work/check-$folder.linux.txt" 2>/dev/null ||
    linux_code=$?
  (cd "$work" && exec timeout 60 "$wine" "$package/quilvar-check.exe" --verbose "$folder") \
    >"$work/check-$folder.txt" 2>/dev/null || code=$?
  [[ -s $work/check-$folder.linux.txt ]] || fail "check of $folder: the Linux build printed nothing"
  [[ $code == "$linux_code" ]] || fail "check of $folder: quilvar-check.exe ended with $code, quilvar-check with $linux_code"
  cmp -s <(sed 's/$/\r/' "$work/check-$folder.linux.txt") "$work/check-$folder.txt" ||
    fail "check of $folder: quilvar-check.exe prints otherwise than quilvar-check"
done

# --- quilvar-shot.exe ------------------------------------------------------

(cd "$work" && exec timeout 60 "$wine" "$package/quilvar-shot.exe" --catalogue data shot-windows) 2>/dev/null ||
  fail "quilvar-shot.exe failed"
for picture in principal servicos ligacoes bases ajuda; do
  [[ $(compare -metric AE "$work/shot-windows/$picture.png" "$work/shot/$picture.png" null: 2>&1) == 0 ]] ||
    fail "quilvar-shot.exe's $picture.png differs from quilvar-shot's"
done

# --- quilvar.exe beside quilvar ----------------------------------------------

start_xvfb 1024 768
trap cleanup EXIT
# Without a window manager wine places and activates its windows itself.
timeout 60 "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 ||
  fail "the wine registry cannot be written"

mkdir "$work/linux" "$work/windows"
# grab SIDE NAME: the 640 x 480 pixels at the client area's origin.
grab() {
  import -window root -crop "640x480+0+$dy" +repage "$work/$1/$2.png" 2>/dev/null
}
same() {
  [[ $(compare -metric AE "$1" "$2" null: 2>&1) == 0 ]]
}
# checkpoint NAME [SHOT]: waits up to five seconds for the client area to
# show quilvar-shot's SHOT (on both sides) or, on Windows, the Linux
# program's picture at the same step; on Linux without a SHOT, for it to
# change from the last checkpoint and stay so for a moment.
previous=
checkpoint() {
  local name=$1 want= now
  if [[ -n ${2:-} ]]; then
    want=$work/shot/$2.png
  elif [[ $side == windows ]]; then
    want=$work/linux/$name.png
  fi
  now=$work/$side/$name.png
  for _ in $(seq 50); do
    grab "$side" "$name"
    if [[ -n $want ]]; then
      same "$now" "$want" && { previous=$now; return 0; }
    else
      sleep 0.3
      cp "$now" "$work/$side/$name.before.png"
      grab "$side" "$name"
      if same "$now" "$work/$side/$name.before.png" && ! same "$now" "$previous"; then
        previous=$now
        return 0
      fi
    fi
    sleep 0.1
  done
  fail "$side, $name: the window does not show $(basename "${want:-a new steady picture}")"
}
# dialog_picture TITLE NAME [SHIFT]: on Linux, keeps the client area of the
# dialog or box as NAME, and its place; on Windows, waits up to three
# seconds for that picture to show at that place, SHIFT rows lower (by
# default the main window's own shift: a dialog's template places it on its
# owner's client area), or anywhere for a SHIFT of "-" (a box is centred on
# its owner, whose height differs by the caption).
dialog_picture() {
  local id X Y WIDTH HEIGHT at shift=${3:-$dy}
  id=$(wait_window "$1") || fail "$side: the dialog $1 did not open"
  if [[ $side == linux ]]; then
    sleep 0.3
    eval "$(xdotool getwindowgeometry --shell "$id")"
    import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$work/linux/$2.png" 2>/dev/null
    echo "$X $Y" >"$work/linux/$2.place"
    return 0
  fi
  read -r X Y <"$work/linux/$2.place"
  for _ in $(seq 30); do
    import -window root "$work/windows/screen.png" 2>/dev/null
    at=$(python3 "$source/tests/windows/find_picture.py" "$work/windows/screen.png" "$work/linux/$2.png") &&
      break
    sleep 0.1
  done
  [[ -n $at ]] || fail "windows: the dialog $1 does not show as on Linux"
  [[ $shift == - || $at == "$X $((Y + shift))" ]] || fail "windows: the dialog $1 is at $at, not at $X $((Y + shift))"
}
# click X Y, wheel X Y NOTCHES: at client coordinates.
click() {
  xdotool mousemove "$1" $(($2 + dy)) click 1
}
wheel_down() {
  xdotool mousemove "$1" $(($2 + dy)) click --repeat "$3" --delay 100 5
}
# answer TITLE PICTURE [SHIFT] KEY...: waits for the dialog, compares it as
# dialog_picture does, types the keys and waits for it to go.
answer() {
  local title=$1 picture=$2 shift=
  shift 2
  if [[ $1 == - ]]; then
    shift=-
    shift
  fi
  dialog_picture "$title" "$picture" $shift
  xdotool key --delay 100 "$@"
  for _ in $(seq 30); do
    xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "$side: the dialog $title did not close"
}
# The same walk on both sides.
walk() {
  checkpoint principal principal
  click 131 20
  checkpoint servicos servicos
  click 219 20
  checkpoint ligacoes ligacoes
  wheel_down 300 200 3
  checkpoint ligacoes-wheel
  click 310 20
  checkpoint bases bases
  click 179 406
  checkpoint bases-next
  click 137 406
  answer "Lista das Bases de Dados" list-dialog Tab Tab Down Down Down Return
  checkpoint bases-list
  # From the list button to the links button, which Space presses.
  xdotool key --delay 100 Tab Tab Tab space
  checkpoint after-tab
  click 509 20
  checkpoint ajuda ajuda
}
# ends_with CODE WHAT: the program ends within five seconds, with CODE.
ends_with() {
  local code=0
  for _ in $(seq 50); do kill -0 "$APP" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$APP" 2>/dev/null && fail "$side: the program did not end $2"
  wait "$APP" || code=$?
  APP=
  [[ $code == "$1" ]] || fail "$side: the program ended with $code instead of $1 $2"
}

side=linux dy=0
(cd "$work/data" && exec "$build/quilvar") 2>/dev/null &
APP=$!
wait_window "Directório QUILVAR" >/dev/null || fail "linux: the main window did not open"
walk
xdotool mousemove 595 20 click 1
answer "Quilvar" exit-question - Return
ends_with 0 "after Yes"

side=windows
(cd "$work/data" && exec "$wine" "$package/quilvar.exe") 2>/dev/null &
APP=$!
wait_window "Directório QUILVAR" >/dev/null || fail "windows: the main window did not open"
sleep 0.5
# The client area lies under the caption that wine draws, at the left edge
# of the screen: where the main screen shows as quilvar-shot draws it.
origin=
for _ in $(seq 30); do
  import -window root "$work/windows/screen.png" 2>/dev/null
  origin=$(python3 "$source/tests/windows/find_picture.py" "$work/windows/screen.png" "$work/shot/principal.png") &&
    break
  sleep 0.1
done
[[ $origin =~ ^0\ ([0-9]+)$ ]] || fail "windows: the main screen is not quilvar-shot's picture under the caption ($origin)"
dy=${BASH_REMATCH[1]}
walk

# Minimised from the window menu, the window leaves the screen; restored,
# it shows the screen it had.
xdotool key alt+space
sleep 0.4
xdotool key n
for _ in $(seq 30); do
  import -window root "$work/windows/screen.png" 2>/dev/null
  python3 "$source/tests/windows/find_picture.py" "$work/windows/screen.png" "$work/shot/ajuda.png" >/dev/null ||
    break
  sleep 0.1
done
python3 "$source/tests/windows/find_picture.py" "$work/windows/screen.png" "$work/shot/ajuda.png" >/dev/null &&
  fail "windows: the window menu did not minimise the window"
xdotool key alt+space
sleep 0.4
xdotool key r
checkpoint restored ajuda

# The close box asks; No keeps the program and its screen.
xdotool mousemove 1014 $((dy / 2)) click 1
answer "Quilvar" exit-question - Tab space
kill -0 "$APP" 2>/dev/null || fail "windows: the program ended after No"
checkpoint ajuda-after-no ajuda
# Alt+F4 asks; Yes ends it with 0.
xdotool key alt+F4
answer "Quilvar" exit-question - Return
ends_with 0 "after Yes"

# A catalogue without its databases file: the reading error, as on Linux,
# then 1.
mkdir "$work/broken"
cp "$work"/data/* "$work/broken/"
rm "$work/broken/ltbds.txt"
for side in linux windows; do
  if [[ $side == linux ]]; then
    (cd "$work/broken" && exec "$build/quilvar") 2>/dev/null &
  else
    (cd "$work/broken" && exec "$wine" "$package/quilvar.exe") 2>/dev/null &
  fi
  APP=$!
  answer "Erro de Leitura" reading-error - Return
  ends_with 1 "after the reading error"
done

# At twice the pixels: on a screen of 1400 x 1100 the maximised window
# takes the factor of 2, and a click is in the program's own pixels. Wine
# tells the new screen's size to a new server of its own.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
start_xvfb 1400 1100
trap cleanup EXIT
for picture in principal servicos; do
  convert "$work/shot/$picture.png" -scale 200% "$work/shot/$picture-2x.png"
done
side=windows
(cd "$work/data" && exec "$wine" "$package/quilvar.exe") 2>/dev/null &
APP=$!
wait_window "Directório QUILVAR" >/dev/null || fail "windows at 2x: the main window did not open"
origin=
for _ in $(seq 30); do
  import -window root "$work/windows/screen.png" 2>/dev/null
  origin=$(python3 "$source/tests/windows/find_picture.py" "$work/windows/screen.png" "$work/shot/principal-2x.png") &&
    break
  sleep 0.1
done
[[ $origin =~ ^0\ ([0-9]+)$ ]] || fail "windows at 2x: the main screen is not quilvar-shot's picture at twice its size"
dy=${BASH_REMATCH[1]}
xdotool mousemove 262 $((40 + dy)) click 1
for _ in $(seq 50); do
  import -window root -crop "1280x960+0+$dy" +repage "$work/windows/servicos-2x.png" 2>/dev/null
  same "$work/windows/servicos-2x.png" "$work/shot/servicos-2x.png" && break
  sleep 0.1
done
same "$work/windows/servicos-2x.png" "$work/shot/servicos-2x.png" ||
  fail "windows at 2x: a click on the services button does not show its screen at twice its size"
xdotool key alt+F4
wait_window "Quilvar" >/dev/null || fail "windows at 2x: Alt+F4 did not ask the exit question"
sleep 0.3
xdotool key Return
ends_with 0 "after Yes at 2x"

echo "ok"
