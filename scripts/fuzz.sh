#!/usr/bin/env bash
# Builds the fuzzers with clang into build-fuzz/ and runs each of them, side by
# side, for SECONDS (60 unless given) on a copy of its corpus; with --replay,
# runs each once over every stored input of its corpus and generates nothing,
# so that a regression on any of them fails in seconds. Installs nothing.
# Exits non-zero when any of them finds a crash, a leak, a hang or a failed
# check; its log and reproducer are then under build-fuzz/fuzz-runs/.
#
# The fuzzers write each input to a file that the readers open, so their
# temporary folders go to memory (/dev/shm) where it is there: on a disk the
# catalogue fuzzers run ten times slower.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build-fuzz
runs=$build/fuzz-runs

replay=false
seconds=60
case ${1:-} in
  --replay) replay=true ;;
  "") ;;
  *) seconds=$1 ;;
esac
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]] || (($# > 1)); then
  echo "usage: $0 [SECONDS | --replay]" >&2
  exit 2
fi
if [[ -d /dev/shm && -w /dev/shm ]]; then
  export TMPDIR=/dev/shm
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
  -DQUILVAR_FUZZ=ON -DQUILVAR_BENCH=OFF -DQUILVAR_SANITIZE=ON >/dev/null
cmake --build "$build" --target fuzzers

# The longest input of each: a few of the reader's chunks.
declare -A max_len=(
  [fuzz_serv]=24000
  [fuzz_bd]=15000
  [fuzz_liga]=4000
  [fuzz_tema]=4000
  [fuzz_inicio]=8192
  [fuzz_ecrans]=65536
)

rm -rf "$runs"
pids=()
for target in "${!max_len[@]}"; do
  run=$runs/$target
  mkdir -p "$run/corpus" "$run/artifacts"
  if $replay; then
    "$build/fuzz/$target" -timeout=5 -artifact_prefix="$run/artifacts/" \
      "$root/fuzz/corpus/$target/"* >"$run/log" 2>&1 &
  else
    cp "$root/fuzz/corpus/$target/"* "$run/corpus/"
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=5 -max_len="${max_len[$target]}" \
      -dict="$root/fuzz/dict/$target.dict" -artifact_prefix="$run/artifacts/" -print_final_stats=1 \
      "$run/corpus" >"$run/log" 2>&1 &
  fi
  pids+=("$!:$target")
done

status=0
for entry in "${pids[@]}"; do
  pid=${entry%%:*}
  target=${entry#*:}
  run=$runs/$target
  if wait "$pid"; then
    if $replay; then
      echo "$target: $(ls "$root/fuzz/corpus/$target" | wc -l) stored inputs, no fault"
    else
      echo "$target: nothing found; $(grep -Eo 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+/[^ ]+' "$run/log" | tail -1)"
    fi
  else
    echo "$target: FOUND A FAULT; see $run/log and $run/artifacts/" >&2
    status=1
  fi
done
exit $status
