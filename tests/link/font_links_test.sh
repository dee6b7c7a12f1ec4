#!/usr/bin/env bash
# The programs draw with the platform's own raster fonts: none of them needs
# a font library. The font generator, which renders them, shows the check
# can see one. Argument: build folder.
set -euo pipefail

build=$1
failed=0

font_libraries() { readelf -d "$1" | grep -E 'NEEDED.*\[lib(freetype|fontconfig)\.' || true; }

for program in quilvar quilvar-shot quilvar-check; do
    [ -x "$build/$program" ] || { echo "FAIL: $build/$program not built"; exit 1; }
    found=$(font_libraries "$build/$program")
    [ -z "$found" ] || { echo "FAIL: $program needs a font library:"; echo "$found"; failed=1; }
done

[ "$(font_libraries "$build/quilvar-fonts" | wc -l)" -eq 2 ] ||
    { echo "FAIL: quilvar-fonts does not show both font libraries in its NEEDED entries"; failed=1; }

exit $failed
