#!/usr/bin/env bash
# The desktop program links neither the headless host (nor its scripted
# answers) nor libpng; quilvar-shot, which does, shows the checks can see
# them. Argument: build folder.
set -euo pipefail

build=$1
failed=0

# Symbols of the headless library, demangled, as nm prints them.
headless='platform::HeadlessHost::|platform::AnswerWith|platform::ClickDialog|platform::TypeDialogKey'

needs_png() { objdump -p "$1" | grep -E '^\s*NEEDED\s+libpng' >/dev/null; }
png_symbols() { nm -C "$1" | grep -cE ' [TUtw] png_' || true; }
headless_symbols() { nm -C "$1" | grep -cE "$headless" || true; }

check() {
    local what=$1 expected=$2 got=$3
    if [ "$got" != "$expected" ]; then
        echo "FAIL: $what: expected $expected, got $got"
        failed=1
    fi
}

for program in quilvar quilvar-shot; do
    [ -x "$build/$program" ] || { echo "FAIL: $build/$program not built"; exit 1; }
done

check "quilvar needs libpng" no "$(needs_png "$build/quilvar" && echo yes || echo no)"
check "png symbols in quilvar" 0 "$(png_symbols "$build/quilvar")"
check "headless symbols in quilvar" 0 "$(headless_symbols "$build/quilvar")"

# Nor does any library it loads bring libpng in.
check "libpng loaded for quilvar" no "$(ldd "$build/quilvar" | grep -q libpng && echo yes || echo no)"

check "quilvar-shot needs libpng" yes "$(needs_png "$build/quilvar-shot" && echo yes || echo no)"
[ "$(png_symbols "$build/quilvar-shot")" -gt 0 ] || { echo "FAIL: no png symbols seen in quilvar-shot"; failed=1; }
[ "$(headless_symbols "$build/quilvar-shot")" -gt 0 ] || { echo "FAIL: no headless symbols seen in quilvar-shot"; failed=1; }

exit $failed
