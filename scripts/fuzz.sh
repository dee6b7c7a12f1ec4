#!/usr/bin/env bash
# Builds the fuzzers with clang into build-fuzz/ and runs each of them, side by
# side, for SECONDS (60 unless given) on a copy of its seed corpus. Installs
# nothing. Exits non-zero when any of them finds a crash, a leak, a hang or a
# failed check; its log and reproducer are then under build-fuzz/fuzz-runs/.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
build=$root/build-fuzz
runs=$build/fuzz-runs

if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [SECONDS]" >&2
  exit 2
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
)

rm -rf "$runs"
pids=()
for target in "${!max_len[@]}"; do
  run=$runs/$target
  mkdir -p "$run/corpus" "$run/artifacts"
  cp "$root/fuzz/corpus/$target/"* "$run/corpus/"
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=5 -max_len="${max_len[$target]}" \
    -dict="$root/fuzz/dict/$target.dict" -artifact_prefix="$run/artifacts/" -print_final_stats=1 \
    "$run/corpus" >"$run/log" 2>&1 &
  pids+=("$!:$target")
done

status=0
for entry in "${pids[@]}"; do
  pid=${entry%%:*}
  target=${entry#*:}
  run=$runs/$target
  if wait "$pid"; then
    echo "$target: nothing found; $(grep -Eo 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+/[^ ]+' "$run/log" | tail -1)"
  else
    echo "$target: FOUND A FAULT; see $run/log and $run/artifacts/" >&2
    status=1
  fi
done
exit $status
