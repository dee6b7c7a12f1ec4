#!/usr/bin/env bash
# How quilvar starts: without a display it says so at once; the catalogue
# folder comes from the argument, the current folder, the user's data folder
# or, for the program of the build folder, the source tree's sample, in that
# order; file names in capitals are found; a failed start names the folder
# and the file it read and ends with 1; the command line is checked.
set -euo pipefail
build=$1
source=$2
. "$source/tests/e2e/lib/xvfb.sh"
# Window titles are read in the encoding of their properties (Latin-1 in
# WM_NAME): a UTF-8 locale lets xdotool match them.
export LC_ALL=C.UTF-8

work=$(mktemp -d)
cleanup() {
  kill $XVFB_PID 2>/dev/null || true
  rm -rf "$work"
}
quilvar=$build/quilvar
mkdir "$work/empty" "$work/home"
cp -r "$source/data" "$work/catalogue"
mkdir "$work/broken" && cp "$source/data/serv.txt" "$work/broken/"  # the databases are missing
mkdir "$work/capitals"
for f in "$source"/data/*; do
  name=$(basename "$f")
  cp "$f" "$work/capitals/${name^^}"
done
export HOME=$work/home XDG_DATA_HOME=$work/home/data

# Without a display: one line and exit 1 at once, also with DISPLAY naming a
# server that is not there.
check_no_display() {
  local expected=$1 started code=0
  shift
  started=$(date +%s%N)
  timeout 5 env "$@" "$quilvar" "$work/catalogue" >"$work/out" 2>"$work/err" || code=$?
  local ms=$((($(date +%s%N) - started) / 1000000))
  [[ $code == 1 ]] || fail "without a display ($*): exit $code instead of 1"
  ((ms < 1000)) || fail "without a display ($*): took ${ms} ms"
  [[ $(wc -l <"$work/err") == 1 ]] || fail "without a display ($*): $(cat "$work/err")"
  grep -qE "$expected" "$work/err" || fail "without a display ($*): said $(cat "$work/err")"
}
check_no_display '^quilvar: no display to open a window on \(DISPLAY is not set\)$' -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER
check_no_display '^quilvar: no display to open a window on \(cannot connect to DISPLAY=:739' -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:739
# A driver the user names is the one tried, and its own reason is told.
check_no_display '^quilvar: no display to open a window on \(.+\)$' -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11

# The command line.
"$quilvar" --help >"$work/out" || fail "--help did not exit 0"
grep -q '^usage: quilvar \[--\] \[FOLDER | FILE\]' "$work/out" || fail "--help printed no usage on standard output"
"$quilvar" --version | grep -qE '^quilvar [0-9]+\.[0-9]+' || fail "--version printed no version"
for args in "--bogus" "a b"; do
  code=0
  # shellcheck disable=SC2086
  "$quilvar" $args >/dev/null 2>"$work/err" || code=$?
  [[ $code == 2 && $(wc -l <"$work/err") == 1 ]] || fail "quilvar $args: exit $code, said $(cat "$work/err")"
done
code=0
"$quilvar" "$work/nowhere" 2>"$work/err" || code=$?
[[ $code == 1 ]] || fail "a folder that does not exist: exit $code instead of 1"
grep -q "^quilvar: cannot enter the catalogue folder $work/nowhere: " "$work/err" ||
  fail "a folder that does not exist: said $(cat "$work/err")"

start_xvfb 640 480
trap cleanup EXIT

# answer BOX: presses Return in a box through the server's own input, with
# the pointer on the box, so that the key reaches it with or without a window
# manager to give it the focus (a key sent to the box alone would stay down
# on the server once the box is gone).
answer() {
  xdotool mousemove --window "$1" 5 5 key Return
}

# starts FOLDER [ARG]: runs quilvar in FOLDER and waits for its window; the
# exit question answered Yes ends it with 0.
starts() {
  local label=$1 folder=$2 app win box code=0
  shift 2
  (cd "$folder" && exec "$quilvar" "$@") 2>"$work/err" &
  app=$!
  win=$(wait_window "Directório QUILVAR") || fail "$label: the main window did not open ($(cat "$work/err"))"
  xdotool mousemove 595 20 click 1
  box=$(wait_window "Quilvar") || fail "$label: the exit question did not appear"
  sleep 0.3
  answer "$box"
  wait $app || code=$?
  [[ $code == 0 ]] || fail "$label: ended with $code after Yes"
}

# fails_in FOLDER EXPECTED FILE [ARG]: runs quilvar in FOLDER, answers the
# reading error, and checks the exit code and the folder and file named on
# standard error.
fails_in() {
  local label=$1 folder=$2 read=$3 file=$4 app box code=0
  shift 4
  (cd "$folder" && exec "$quilvar" "$@") 2>"$work/err" &
  app=$!
  box=$(wait_window "Erro de Leitura") || fail "$label: no reading error"
  sleep 0.3
  answer "$box"
  wait $app || code=$?
  [[ $code == 1 ]] || fail "$label: ended with $code instead of 1"
  grep -qx "quilvar: could not read $file of the catalogue in $read" "$work/err" ||
    fail "$label: standard error says $(cat "$work/err")"
}

starts "the current folder" "$work/catalogue"
starts "a folder argument" "$work/empty" "$work/catalogue"
starts "a relative folder argument" "$work" catalogue
starts "names in capitals" "$work/capitals"
fails_in "a broken folder argument" "$work/catalogue" "$work/broken" ltbds.txt "$work/broken"
fails_in "an empty folder argument" "$work/catalogue" "$work/empty" serv.txt "$work/empty"
starts "nothing anywhere: the source tree's sample" "$work/empty"

mkdir -p "$work/home/.local/share"
cp -r "$work/broken" "$work/home/.local/share/quilvar"
starts "XDG_DATA_HOME set: the default user folder unread" "$work/empty"
unset XDG_DATA_HOME
fails_in "the default user folder" "$work/empty" "$work/home/.local/share/quilvar" ltbds.txt
export XDG_DATA_HOME=$work/home/data
mkdir -p "$XDG_DATA_HOME"
cp -r "$work/broken" "$XDG_DATA_HOME/quilvar"
fails_in "the XDG folder" "$work/empty" "$XDG_DATA_HOME/quilvar" ltbds.txt
starts "the current folder before the XDG folder" "$work/catalogue"
echo "ok"
