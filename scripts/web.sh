#!/usr/bin/env bash
# Builds the program for the web with Debian's emscripten into build-web/:
# index.html, page.js, quilvar.js, quilvar.wasm and the sample catalogue in
# catalogo/, a static page any web server can serve. Nothing is downloaded.
#   scripts/web.sh          builds
#   scripts/web.sh --serve  builds, then serves build-web/ on localhost
#                           (port QUILVAR_WEB_PORT, else 8000) and prints the
#                           address; Ctrl+C stops
#   scripts/web.sh --test   builds, then runs the tests in headless Chromium:
#                           the page's, then its elements for screen readers
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${QUILVAR_BUILD_DIR:-$root/build}
web_tree=$build_dir/web
page=$root/build-web

mode=build
case "${1:-}" in
  "") ;;
  --serve) mode=serve ;;
  --test) mode=test ;;
  *) echo "usage: scripts/web.sh [--serve | --test]" >&2; exit 2 ;;
esac

# The desktop build: its resource compiler runs during the web build, and
# the tests compare the page with its quilvar-shot.
"$root/scripts/setup.sh"

# emscripten's tools need their modules where Debian puts them, whatever
# node is first on the PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

emcmake cmake -S "$root" -B "$web_tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQUILVAR_HOST_TOOLS="$build_dir" -DQUILVAR_WEB_OUTPUT="$page" >/dev/null
cmake --build "$web_tree"

case $mode in
  serve)
    # http.server prints the address once it listens (QUILVAR_WEB_PORT, else 8000).
    exec python3 -m http.server --bind 127.0.0.1 --directory "$page" "${QUILVAR_WEB_PORT:-8000}" ;;
  test)
    python3 "$root/tests/web/page_test.py" --page "$page" --shot "$build_dir/quilvar-shot"
    exec python3 "$root/tests/web/mirror_test.py" --page "$page" --shot "$build_dir/quilvar-shot" ;;
esac
