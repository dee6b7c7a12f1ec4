#!/usr/bin/env bash
# Sets up and builds, then runs every test (the end-to-end ones start their own Xvfb).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${QUILVAR_BUILD_DIR:-$root/build}

"$root/scripts/setup.sh" "$@"
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)"
