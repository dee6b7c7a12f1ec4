#!/usr/bin/env bash
# Builds the Debian package as a packager would, into BUILD_DIR (build-deb/
# unless given): a build of what the package holds and nothing of the tests,
# with Debian's compiler and linker flags, every hardening feature on. The
# same source gives the same bytes: every time in the package is the date of
# packaging/changelog's entry (SOURCE_DATE_EPOCH, unless set), every owner is
# root, the modes do not follow the umask and no path of the build reaches a
# program. Prints the package's path.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$(realpath -m "${1:-$root/build-deb}")

QUILVAR_NEEDS=package QUILVAR_BUILD_DIR=$build_dir QUILVAR_BUILD_TARGETS=shipped "$root/scripts/setup.sh" \
  -DCMAKE_BUILD_TYPE=None -DQUILVAR_DEBIAN_FLAGS=ON >&2

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l "$root/packaging/changelog" -STimestamp)}
umask 022
rm -f "$build_dir"/quilvar_*.deb
(cd "$build_dir" && cpack -G DEB >cpack.log 2>&1) || { cat "$build_dir/cpack.log" >&2; exit 1; }
ls "$build_dir"/quilvar_*.deb
