#!/usr/bin/env bash
# Installs the Debian packages the project needs (as root), then configures
# and builds everything into build/, or only the targets that
# QUILVAR_BUILD_TARGETS names (space-separated). With QUILVAR_NEEDS=run only
# what the program needs, and a build without the tests (=package: and what
# its package needs). Safe to run again.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${QUILVAR_BUILD_DIR:-$root/build}

# What building and running the program needs: scripts/run.sh installs only
# these and configures without the tests.
run_packages=(
  # the build
  cmake ninja-build g++ pkg-config
  # the libraries the programs link
  libsdl2-dev libpng-dev libx11-dev libwayland-dev
  # the window frame drawn on Wayland desktops that leave it to the program
  libdecor-0-plugin-1-cairo
  # screen readers: ATK and its bridge to AT-SPI, which the program links
  libatk-bridge2.0-dev
)

# What scripts/package.sh adds: Debian's build flags, the changelog's date
# and the libraries' packages (dpkg-dev), and what cpack finds programs with.
package_packages=(dpkg-dev file)

# What the tests, the benchmarks, the fuzzers, the house style and the web
# build add: the test command installs these too.
test_packages=(
  # the test and benchmark frameworks, and the X extension the desktop
  # benchmark clicks with
  libgtest-dev libgmock-dev libbenchmark-dev libxtst-dev
  # the end-to-end tests: an X server, a window manager and the X tools they
  # drive and look with
  xvfb openbox x11-utils xdotool imagemagick
  # a Wayland compositor without X for them and the development files of the
  # test seat they add to it; a second one of another family, driven from the
  # keyboard through a virtual one, and the reader of its window tree
  weston libweston-10-dev sway wtype jq
  # the soak test's catalogue generator and input driver
  python3
  # the screen reader tests: a private session bus, the accessibility bus
  # and registry it starts, an AT-SPI client in Python, and Debian's screen
  # reader
  dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0 orca
  # the install test: the desktop entry's checker and launcher, the desktop's
  # file associations, the man page reader, the package's and the metainfo's
  # checkers
  desktop-file-utils libglib2.0-bin xdg-utils man-db lintian appstream
  # the fuzzers of scripts/fuzz.sh
  clang libclang-rt-dev
  # the house style that CI checks
  clang-format
  # the web build (scripts/web.sh) and its tests in a headless browser; the
  # unit test of the browser host's input runs under Node; brotli
  # precompresses the page's files beside gzip
  emscripten chromium nodejs brotli
  # the Windows build (scripts/windows.sh): MinGW-w64 and zip; its tests run
  # the programs under wine
  g++-mingw-w64-x86-64-posix zip wine64
)

# QUILVAR_NEEDS=run (scripts/run.sh): the program alone; package
# (scripts/package.sh): the program and its package. Otherwise everything.
build_testing=ON
packages=("${run_packages[@]}")
case ${QUILVAR_NEEDS:-test} in
  run)
    # A build folder the tests were configured in keeps them.
    grep -qx 'BUILD_TESTING:BOOL=ON' "$build_dir/CMakeCache.txt" 2>/dev/null || build_testing=OFF ;;
  package)
    packages+=("${package_packages[@]}")
    build_testing=OFF ;;
  *) packages+=("${package_packages[@]}" "${test_packages[@]}") ;;
esac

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

cmake -S "$root" -B "$build_dir" -G Ninja -DBUILD_TESTING=$build_testing "$@" >/dev/null
read -r -a targets <<<"${QUILVAR_BUILD_TARGETS:-}"
if ((${#targets[@]})); then
  cmake --build "$build_dir" --target "${targets[@]}"
else
  cmake --build "$build_dir"
fi
