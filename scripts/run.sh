#!/usr/bin/env bash
# Sets up and builds, then opens the program on the sample catalogue in data/.
# Without a display it renders the five screens to PNG files instead.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"

cd "$root/data"
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$root/build/quilvar"
fi

out="$root/build/screens"
echo "No display: writing the five screens as PNG files instead."
"$root/build/quilvar-shot" "$out"
echo "The screens are in $out"
