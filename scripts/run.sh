#!/usr/bin/env bash
# Sets up and builds, then shows the sample catalogue in data/.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
"$root/build/quilvar-check" --dump "$root/data"
