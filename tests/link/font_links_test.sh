#!/usr/bin/env bash
# The programs and the build tools draw text with the project's own faces:
# none of them needs a font library, directly (readelf) or through another
# library (ldd). The picture generator's PNG library shows that the check
# sees a library that is there. Argument: build folder.
set -euo pipefail

build=$1
failed=0
fonts='lib(freetype|fontconfig)\.'

for program in quilvar quilvar-shot quilvar-check quilvar-rc quilvar-bitmaps quilvar-fonts; do
    [ -x "$build/$program" ] || { echo "FAIL: $build/$program not built"; exit 1; }
    needed=$(readelf -d "$build/$program" | grep NEEDED || true)
    loaded=$(ldd "$build/$program")
    if grep -Eq "$fonts" <<<"$needed$loaded"; then
        echo "FAIL: $program needs a font library:"
        grep -E "$fonts" <<<"$needed$loaded"
        failed=1
    fi
done

grep -q 'NEEDED.*\[libpng' < <(readelf -d "$build/quilvar-bitmaps") ||
    { echo "FAIL: quilvar-bitmaps does not show the PNG library in its NEEDED entries"; failed=1; }

exit $failed
