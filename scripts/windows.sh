#!/usr/bin/env bash
# Cross-compiles the programs for 64-bit Windows with Debian's MinGW-w64 into
# build-windows/: quilvar.exe, quilvar-check.exe, quilvar-shot.exe, the
# sample catalogue in catalogo/, LEIA-ME.txt, the licence, and
# quilvar-VERSION-windows.zip holding them all in a folder quilvar-VERSION.
# Each .exe is linked statically: it needs no DLL but the system's own.
#   scripts/windows.sh [CMAKE-OPTION...]         builds
#   scripts/windows.sh --test [CMAKE-OPTION...]  builds, then runs the programs
#                              under wine in Xvfb beside the Linux build's
#                              (tests/windows/)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${QUILVAR_BUILD_DIR:-$root/build}
windows_tree=$build_dir/windows
out=$root/build-windows

mode=build
if [[ ${1:-} == --test ]]; then
  mode=test
  shift
fi
for option in "$@"; do
  [[ $option == -D* ]] || { echo "usage: scripts/windows.sh [--test] [-DNAME=VALUE...]" >&2; exit 2; }
done

# The desktop build: its resource compiler runs during this one, its menu
# icons (drawn from the program's icon) become the .exe's icon, and the
# tests compare the .exe files with its programs.
QUILVAR_BUILD_TARGETS="${QUILVAR_BUILD_TARGETS:-quilvar-rc quilvar quilvar-shot quilvar-check quilvar_icons}" \
  "$root/scripts/setup.sh"

# The .exe's icon at every size Explorer shows: the menu icons as the PNG
# images of one .ico (a header, a directory entry for each, then each PNG).
mkdir -p "$windows_tree"
icon=$windows_tree/quilvar.ico
sizes=(16 24 32 48 64 128 256)
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)); }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16)); }
{
  printf "\x00\x00\x01\x00$(le16 ${#sizes[@]})"
  offset=$((6 + 16 * ${#sizes[@]}))
  for size in "${sizes[@]}"; do
    png=$build_dir/packaging/hicolor/${size}x$size/apps/quilvar.png
    bytes=$(stat -c %s "$png")
    printf "$(printf '\\x%02x' $((size & 255)) $((size & 255)))\x00\x00\x01\x00\x20\x00$(le32 "$bytes")$(le32 $offset)"
    offset=$((offset + bytes))
  done
  for size in "${sizes[@]}"; do
    cat "$build_dir/packaging/hicolor/${size}x$size/apps/quilvar.png"
  done
} >"$icon"

# Optimised as the Linux build is, at -O2: GCC 12 at -O3 warns falsely of
# overlapping copies inside std::string.
cmake -S "$root" -B "$windows_tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DQUILVAR_HOST_TOOLS="$build_dir" \
  -DQUILVAR_EXE_ICON="$icon" "$@" >/dev/null
cmake --build "$windows_tree" --target quilvar quilvar-check quilvar-shot

version=$(sed -n 's/^project(quilvar VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
folder=quilvar-$version
rm -rf "$out"
mkdir -p "$out/$folder/catalogo"
cp "$windows_tree"/quilvar.exe "$windows_tree"/quilvar-check.exe "$windows_tree"/quilvar-shot.exe "$out/$folder/"
cp "$root"/data/* "$out/$folder/catalogo/"
# Text for Notepad: CR LF line ends, and UTF-8 said by its byte order mark.
to_windows_text() { printf '\xEF\xBB\xBF'; sed 's/$/\r/' "$1"; }
to_windows_text "$root/packaging/windows/LEIA-ME.txt" >"$out/$folder/LEIA-ME.txt"
to_windows_text "$root/LICENSE" >"$out/$folder/LICENCA.txt"

# Each .exe imports from the system's DLLs alone.
for exe in "$out/$folder"/*.exe; do
  while read -r dll; do
    case ${dll,,} in
      kernel32.dll | user32.dll | gdi32.dll | msvcrt.dll) ;;
      *) echo "windows.sh: $(basename "$exe") imports $dll, not a DLL of the system" >&2; exit 1 ;;
    esac
  done < <(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
done

# The same zip for the same commit: every entry dated by the commit, in a
# fixed order, without the builder's owners and times.
export TZ=UTC
stamp=$(git -C "$root" log -1 --format=%cd --date=format-local:%Y%m%d%H%M.%S 2>/dev/null || echo 202601010000.00)
find "$out/$folder" -exec touch -h -t "$stamp" {} +
(cd "$out" && find "$folder" | LC_ALL=C sort | zip -q -X -D "$folder-windows.zip" -@)
echo "windows.sh: $out/$folder-windows.zip"

if [[ $mode == test ]]; then
  exec bash "$root/tests/windows/windows_test.sh" "$out/$folder" "$build_dir" "$root"
fi
