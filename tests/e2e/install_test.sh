#!/usr/bin/env bash
# cmake --install into a scratch prefix puts every file where a desktop looks
# for it, and the installed quilvar shows the installed sample catalogue when
# it finds no other; cpack builds a Debian package of the same files, with
# its dependencies, whose quilvar-check runs from a scratch root.
set -euo pipefail
build=$1
source=$2
. "$source/tests/e2e/lib/xvfb.sh"
export LC_ALL=C.UTF-8
for tool in desktop-file-validate dpkg-deb dpkg-shlibdeps; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"

for file in bin/quilvar bin/quilvar-check bin/quilvar-shot share/applications/quilvar.desktop \
  share/man/man1/quilvar.1 share/man/man1/quilvar-check.1 share/man/man1/quilvar-shot.1 \
  share/quilvar/serv.txt share/quilvar/ltbds.txt share/quilvar/lstbds.txt share/quilvar/Lig_Int.txt \
  share/quilvar/Inicio.txt; do
  [[ -f $prefix/$file ]] || fail "not installed: $file"
done
for program in quilvar quilvar-check quilvar-shot; do
  [[ -x $prefix/bin/$program ]] || fail "$program is not executable"
  man --warnings -l "$prefix/share/man/man1/$program.1" 2>&1 >/dev/null | grep . && fail "the man page of $program has faults"
  grep -q "^\.SH NAME" "$prefix/share/man/man1/$program.1" || fail "the man page of $program has no NAME"
done
desktop-file-validate "$prefix/share/applications/quilvar.desktop" || fail "the desktop entry is not valid"
grep -qx "Exec=quilvar" "$prefix/share/applications/quilvar.desktop" || fail "the desktop entry does not run quilvar"
grep -qx "Icon=quilvar" "$prefix/share/applications/quilvar.desktop" || fail "the desktop entry names no icon"

# Each icon is the 32 x 32 one with every pixel a whole square.
icons=$prefix/share/icons/hicolor
convert "$icons/32x32/apps/quilvar.png" -depth 8 rgba:"$work/32.rgba"
for size in 64 128 256; do
  png=$icons/${size}x$size/apps/quilvar.png
  [[ $(identify -format '%wx%h' "$png") == "${size}x$size" ]] || fail "the $size icon is $(identify -format '%wx%h' "$png")"
  convert "$png" -sample 32x32 -depth 8 rgba:"$work/back.rgba"
  cmp -s "$work/32.rgba" "$work/back.rgba" || fail "the $size icon is not the 32 x 32 one scaled by a whole factor"
  convert "$icons/32x32/apps/quilvar.png" -sample "${size}x$size" -depth 8 rgba:"$work/up.rgba"
  convert "$png" -depth 8 rgba:"$work/it.rgba"
  cmp -s "$work/up.rgba" "$work/it.rgba" || fail "the $size icon has pixels of its own"
done

"$prefix/bin/quilvar-check" --dump "$prefix/share/quilvar" >"$work/dump.json" || fail "the installed quilvar-check cannot load the sample"
"$build/quilvar-check" --dump "$source/data" | cmp -s - "$work/dump.json" || fail "the installed sample is not data/"

# answer BOX: presses Return in a box through the server's own input, with
# the pointer on the box, so that the key reaches it with or without a window
# manager to give it the focus (a key sent to the box alone would stay down
# on the server once the box is gone).
answer() {
  xdotool mousemove --window "$1" 5 5 key Return
}

# Started anywhere else, with no catalogue of the user's, the installed
# program shows the installed sample.
mkdir "$work/empty"
start_xvfb 640 480
trap 'kill $XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT
(cd "$work/empty" && HOME=$work/empty XDG_DATA_HOME=$work/empty exec "$prefix/bin/quilvar") 2>"$work/err" &
app=$!
wait_window "Directório QUILVAR" >/dev/null || fail "the installed quilvar did not show the sample: $(cat "$work/err")"
xdotool mousemove 595 20 click 1
box=$(wait_window "Quilvar") || fail "the exit question did not appear"
sleep 0.3
answer "$box"
code=0
wait $app || code=$?
[[ $code == 0 ]] || fail "the installed quilvar ended with $code"

# The Debian package.
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >/dev/null) || fail "cpack failed"
deb=$(ls "$work"/package/quilvar_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for file in usr/bin/quilvar usr/bin/quilvar-check usr/bin/quilvar-shot usr/share/applications/quilvar.desktop \
  usr/share/icons/hicolor/256x256/apps/quilvar.png usr/share/quilvar/serv.txt usr/share/man/man1/quilvar.1; do
  grep -qx "./$file" "$work/contents" || fail "the package lacks $file"
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libpng libx11; do
  [[ $depends == *$library* ]] || fail "the package does not depend on $library: $depends"
done
# The programs carry their own fonts.
for library in libfreetype libfontconfig fonts-; do
  [[ $depends != *$library* ]] || fail "the package depends on $library: $depends"
done
dpkg-deb -x "$deb" "$work/root"
"$work/root/usr/bin/quilvar-check" --dump "$work/root/usr/share/quilvar" | cmp -s - "$work/dump.json" ||
  fail "quilvar-check of the package does not dump its sample"
echo "ok"
