#!/usr/bin/env bash
# bench/desktop/burst_bench.sh [BUILD] [COUNTS...]: quilvar on data/ in a
# 640 x 480 Xvfb without a window manager, given bursts of input events in
# one go (tests/input_burst: presses and releases of Shift between pointer
# moves, then a click on the exit button), each answered No: first the click
# alone, then a burst of 1,000 events, the baseline, then one of each COUNT
# (10,000, 40,000 and 100,000 by default). Prints for each the time to the
# exit question, the time an event past the click alone's beside the
# baseline's, and the resident memory before the burst and a second after
# the question came.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift || true
counts=("$@")
((${#counts[@]})) || counts=(10000 40000 100000)
. "$root/tests/e2e/lib/xvfb.sh"

start_xvfb 640 480
cd "$root/data"
"$build/quilvar" &
app=$!
trap 'kill $app $XVFB_PID 2>/dev/null || true' EXIT
wait_window "Direct.*rio QUILVAR" >/dev/null || fail "the main window did not open"
sleep 0.5

# burst COUNT: the milliseconds to the question, and the memory, as
# "MS BEFORE AFTER".
burst() {
  local line
  line=$("$build/tests/input_burst" $app "$1") || fail "the burst of $1 events was not answered"
  wait_window Quilvar >/dev/null || fail "the exit question is not shown"
  xdotool key n
  sleep 0.5
  xdotool search --onlyvisible --name "^Quilvar$" >/dev/null && fail "the exit question did not answer No"
  sed -E 's/.*: ([0-9]+) ms .*memory ([0-9]+) -> ([0-9]+) kB.*/\1 \2 \3/' <<<"$line"
}

read -r alone _ <<<"$(burst 0)"
echo "the click alone: $alone ms to the exit question"
baseline=
for count in 1000 "${counts[@]}"; do
  read -r ms before after <<<"$(burst "$count")"
  per=$(awk -v t="$ms" -v a="$alone" -v n="$count" 'BEGIN {printf "%.2f", (t - a) * 1000 / n}')
  [[ -n $baseline ]] || baseline=$per
  echo "$count events: $ms ms, $per us an event ($(awk -v p="$per" -v b="$baseline" 'BEGIN {printf "%.2f", (b > 0 ? p / b : 0)}')" \
    "times the baseline's), resident memory $before -> $after kB"
done
