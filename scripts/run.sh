#!/usr/bin/env bash
# Sets up only what building and running the program needs and builds what
# cmake --install takes (the three programs, the icons, the man pages; no
# tests, benchmarks or fuzzers), then opens the program on the sample
# catalogue in data/. Without a display it renders the five screens to PNG
# files in build/shots/ instead.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${QUILVAR_BUILD_DIR:-$root/build}
QUILVAR_NEEDS=run QUILVAR_BUILD_TARGETS=shipped "$root/scripts/setup.sh"

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$build_dir/quilvar" "$root/data"
fi

out="$build_dir/shots"
echo "No display: writing the five screens as PNG files instead."
"$build_dir/quilvar-shot" --catalogue "$root/data" "$out"
echo "The screens are in $out"
