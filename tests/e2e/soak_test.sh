#!/usr/bin/env bash
# A soak of the real program in a real X server: on the sample catalogue and
# on generated ones with every awkward case, a fixed-seed stream of random
# inputs (drive.py), then every screen entered from its bar button and the
# exit question answered Yes. Fails on a crash, on a screen that does not
# answer, on resident memory that keeps growing after warm-up, and on a
# screen that holds other counts of blocks, drawing objects or windows than
# on its first visit. INPUTS (default 1000) sets the length of each stream.
set -euo pipefail
build=$1
source=$2
inputs=${INPUTS:-1000}
# Growth of resident memory allowed over the second half of the inputs, once
# the caches of fonts, pictures and the display libraries have filled.
rss_growth_kb=${RSS_GROWTH_KB:-4096}
. "$source/tests/e2e/lib/xvfb.sh"

start_xvfb 640 480
work=$(mktemp -d)
trap 'kill $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT
python3 "$source/tests/e2e/soak/make_catalogues.py" "$source/data" "$work"
cp -r "$source/data" "$work/sample"

# screen_reported LOG SCREEN COUNT: waits until LOG holds COUNT reports of SCREEN.
screen_reported() {
  for _ in $(seq 100); do
    (($(grep -c "^soak: screen $2 " "$1" || true) >= $3)) && return 0
    sleep 0.1
  done
  return 1
}

soak() {
  local name=$1 count=$2 seed=$3 log=$work/$1.log
  cd "$work/$name"
  # A random input may answer the exit question Yes before the driver sees
  # it; the program must then have ended with 0, and the stream goes on in a
  # new start of the program.
  local first=0 app code starts=0
  : >"$log"
  while :; do
    "$build/quilvar-soak" 2>>"$log" &
    app=$!
    starts=$((starts + 1))
    wait_window "Direct.*rio QUILVAR" >/dev/null || fail "$name: the main window did not open"
    code=0
    first=$(python3 "$source/tests/e2e/soak/drive.py" "$app" "$seed" "$first" "$count" "$work/$name.rss") || code=$?
    ((code == 0)) && break
    ((code == 10)) || fail "$name: the driver failed"
    code=0
    wait $app || code=$?
    ((code == 0)) || fail "$name: the program ended with $code at input $first: $(tail -n 5 "$log")"
  done

  # Every screen still answers its bar button, starting from the one after
  # the screen shown, so that each press changes the screen.
  sleep 0.5
  local shown order=(1 4 3 2 5) at=0 k screen x before
  local -A bar_x=([1]=14 [4]=98 [3]=171 [2]=275 [5]=467)
  shown=$(grep '^soak: screen' "$log" | tail -n 1 | awk '{print $3}')
  for k in 0 1 2 3 4; do [[ ${order[k]} == "$shown" ]] && at=$k; done
  for k in 1 2 3 4 5; do
    screen=${order[(at + k) % 5]}
    x=${bar_x[$screen]}
    before=$(grep -c "^soak: screen $screen " "$log" || true)
    xdotool mousemove $((x + 10)) 20 click 1
    screen_reported "$log" "$screen" $((before + 1)) || fail "$name: screen $screen did not answer its button"
  done

  # Each screen holds what it held on its first visit.
  awk -v name="$name" '/^soak: screen/ {
      key = $3; counts = $5 " " $7 " " $9
      if (!(key in first)) first[key] = counts
      else if (first[key] != counts) { print name ": screen " key " holds " counts " (blocks objects windows), " first[key] " at first"; bad = 1 }
    } END { exit bad }' "$log" || fail "$name: counts changed between visits"

  # Resident memory is flat after warm-up.
  awk -v warm=$((count / 2)) -v allowed="$rss_growth_kb" -v name="$name" '
    $1 >= warm && !base { base = $2 }
    base && $2 - base > grow { grow = $2 - base }
    END { print name ": resident memory grew by " grow + 0 " kB after warm-up (allowed " allowed ")";
          exit grow > allowed }' "$work/$name.rss" || fail "$name: resident memory keeps growing (input, kB): $(tr "\n" " " <"$work/$name.rss")"

  xdotool mousemove 595 20 click 1
  local box
  box=$(wait_window "Quilvar") || fail "$name: the exit question did not appear"
  eval "$(xdotool getwindowgeometry --shell "$box")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) key s
  local code=0
  wait $app || code=$?
  ((code == 0)) || fail "$name: the program ended with $code after Yes: $(tail -n 5 "$log")"
  echo "$name: $count inputs, $(grep -c '^soak: screen' "$log") screen changes, $starts start(s)"
}

soak sample "$inputs" 1
soak awkward "$inputs" 2
soak one $((inputs / 3)) 3
soak large $((inputs / 3)) 4
echo "ok"
