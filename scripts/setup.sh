#!/usr/bin/env bash
# Installs the Debian packages the project needs (as root), then configures
# and builds everything into build/, or only the targets that
# QUILVAR_BUILD_TARGETS names (space-separated). Safe to run again.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${QUILVAR_BUILD_DIR:-$root/build}

packages=(
  # the build
  cmake ninja-build g++ pkg-config
  # the libraries the program, its tools and the test programs link
  # (FreeType and fontconfig only the tools that render the pictures and fonts)
  libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev libx11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # the face those tools render from (the programs carry their own fonts)
  fonts-liberation
  # the end-to-end tests: an X server, a window manager and the X tools they
  # drive and look with
  xvfb openbox x11-utils xdotool imagemagick
  # a Wayland compositor without X for them, the development files of the
  # test seat they add to it, and the window frame drawn on such desktops
  weston libweston-10-dev libwayland-dev libdecor-0-plugin-1-cairo
  # the soak test's catalogue generator and input driver
  python3
  # the install test: the desktop entry's checker, the man page reader, what
  # cpack reads a package's dependencies with, the package's and the
  # metainfo's checkers
  desktop-file-utils man-db file dpkg-dev lintian appstream
  # the fuzzers of scripts/fuzz.sh
  clang libclang-rt-dev
  # the house style that CI checks
  clang-format
  # the web build (scripts/web.sh) and its tests in a headless browser
  emscripten chromium
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages. Install them as root with:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi

cmake -S "$root" -B "$build_dir" -G Ninja "$@" >/dev/null
read -r -a targets <<<"${QUILVAR_BUILD_TARGETS:-}"
if ((${#targets[@]})); then
  cmake --build "$build_dir" --target "${targets[@]}"
else
  cmake --build "$build_dir"
fi
