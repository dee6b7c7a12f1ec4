#!/usr/bin/env bash
# bench/desktop/desktop_bench.sh [BUILD] [RUNS]: quilvar on data/ in a 640 x
# 480 Xvfb without a window manager. Prints the median time from exec to the
# first complete frame (the screen equal to quilvar-shot's picture of the
# main screen) over RUNS runs (15 by default), beside the median of a minimal
# SDL2 program (bench_minimal_window: a window filled and presented once)
# run on the same server in turn with it, and their ratio; then the median
# time of a click on a navigation button to the new screen's pixels (the
# databases screen and back to the main screen, 20 clicks a run) beside the
# minimal program's click to a fill and present, RUNS runs of each in turn;
# then the peak resident memory after every screen and both database
# dialogs have been shown, beside its target.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-15}
. "$root/tests/e2e/lib/xvfb.sh"

start_xvfb 640 480
work=$(mktemp -d)
trap 'kill $XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$root/data"
"$build/quilvar-shot" "$work/reference" >/dev/null
convert -size 640x480 xc:'#4080C0' "$work/minimal.png"
convert -size 640x480 xc:'#C08040' "$work/minimal-other.png"

# In turn, so that both see the same state of the machine.
first_frame() { "$build/bench_first_frame" "$@" | awk '{print $(NF-1)}'; }
for _ in $(seq "$runs"); do
  first_frame "$work/reference/principal.png" "$build/quilvar" >>"$work/program"
  first_frame "$work/minimal.png" "$build/bench_minimal_window" >>"$work/minimal"
done
median() { sort -n "$1" | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
range() { echo "min $(sort -n "$1" | head -1), max $(sort -n "$1" | tail -1)"; }
program=$(median "$work/program")
minimal=$(median "$work/minimal")
echo "exec to first complete frame: median $program ms of $runs runs ($(range "$work/program"))"
echo "minimal SDL2 program, in turn: median $minimal ms ($(range "$work/minimal"))"
echo "ratio of the medians: $(awk -v p="$program" -v m="$minimal" 'BEGIN {printf "%.2f", p / m}') (goal: at most 1.1)"

# A click: "Bases de Dados" and "Principal" in turn, beside the minimal
# program's click anywhere.
for _ in $(seq "$runs"); do
  "$build/bench_click" 20 "$work/reference/principal.png" 310 20 "$work/reference/bases.png" 50 20 \
    "$build/quilvar" >>"$work/program-clicks"
  "$build/bench_click" 20 "$work/minimal.png" 320 240 "$work/minimal-other.png" 320 240 \
    "$build/bench_minimal_window" --clicks >>"$work/minimal-clicks"
done
program=$(median "$work/program-clicks")
minimal=$(median "$work/minimal-clicks")
echo "click on a navigation button to the new screen: median $program ms of $((runs * 20)) clicks ($(range "$work/program-clicks"))"
echo "minimal SDL2 program's click to a fill and present: median $minimal ms ($(range "$work/minimal-clicks"))"
echo "ratio of the medians: $(awk -v p="$program" -v m="$minimal" 'BEGIN {printf "%.2f", p / m}') (goal: at most 1.1)"

"$build/quilvar" &
app=$!
wait_window "Direct.*rio QUILVAR" >/dev/null || fail "the main window did not open"
sleep 0.5
# Services, links, databases with its list and theme dialogs, help, main.
for step in "130 20" "220 20" "310 20" "137 406" "Escape" "260 406" "Escape" "500 20" "50 20"; do
  if [[ $step == Escape ]]; then
    [[ $(xdotool search --onlyvisible --pid $app | wc -l) == 2 ]] || fail "a database dialog did not open"
    xdotool key Escape
  else
    xdotool mousemove $step click 1
  fi
  sleep 0.4
done
peak=$(awk '/VmHWM/ {print $2}' /proc/$app/status)
kill $app
echo "peak resident memory after every screen: $((peak / 1024)) MB (target: at most 40 MB)"
