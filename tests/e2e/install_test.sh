#!/usr/bin/env bash
# cmake --install into a scratch home puts every file where a desktop looks
# for it and never touches the catalogue the user keeps in
# ~/.local/share/quilvar, which the installed programs then read; the three
# programs find their catalogue the same way (one table of folders); the
# installed quilvar shows the installed sample when it finds no other; cpack
# builds a Debian package of the same files that lintian passes, with its
# dependencies, and unpacked over a marked catalogue it leaves it as it was.
set -euo pipefail
build=$1
source=$2
. "$source/tests/e2e/lib/xvfb.sh"
export LC_ALL=C.UTF-8
for tool in desktop-file-validate dpkg-deb dpkg-shlibdeps lintian appstreamcli; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
samples=(serv.txt ltbds.txt lstbds.txt Lig_Int.txt Inicio.txt)

# mark FOLDER: a catalogue of the user's there, told apart from the sample by
# a service of its own, and a file of the user's beside it; the checksums of
# all of it in FOLDER.sums.
mark() {
  mkdir -p "$1"
  cp "$source"/data/* "$1/"
  perl -0pi -e 's/Quilvar Dados/Marcado Dados/' "$1/serv.txt"
  echo "as notas do utilizador" >"$1/notas.txt"
  (cd "$1" && sha256sum -- * >"$1.sums")
}
unchanged() {
  (cd "$1" && sha256sum --quiet -c "$1.sums") || fail "$2 changed the user's catalogue"
}

home=$work/home
prefix=$home/.local
mark "$prefix/share/quilvar"
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
unchanged "$prefix/share/quilvar" "cmake --install"
"$build/quilvar-check" --dump "$prefix/share/quilvar" >"$work/marked.json" 2>/dev/null
grep -q '"Marcado Dados"' "$work/marked.json" || fail "the marked catalogue does not show its mark"
"$build/quilvar-check" --dump "$source/data" >"$work/sample.json" 2>/dev/null

for file in bin/quilvar bin/quilvar-check bin/quilvar-shot share/applications/quilvar.desktop \
  share/man/man1/quilvar.1.gz share/man/man1/quilvar-check.1.gz share/man/man1/quilvar-shot.1.gz \
  share/metainfo/example.quilvar.directorio.metainfo.xml "${samples[@]/#/share/quilvar/sample/}"; do
  [[ -f $prefix/$file ]] || fail "not installed: $file"
done
[[ ! -e $prefix/share/lintian ]] || fail "cmake --install wrote the package's lintian overrides"
for program in quilvar quilvar-check quilvar-shot; do
  [[ -x $prefix/bin/$program ]] || fail "$program is not executable"
  man --warnings -l "$prefix/share/man/man1/$program.1.gz" 2>&1 >/dev/null | grep . && fail "the man page of $program has faults"
  zcat "$prefix/share/man/man1/$program.1.gz" | grep -q "^\.SH NAME" || fail "the man page of $program has no NAME"
done
desktop-file-validate "$prefix/share/applications/quilvar.desktop" || fail "the desktop entry is not valid"
grep -qx "Exec=quilvar" "$prefix/share/applications/quilvar.desktop" || fail "the desktop entry does not run quilvar"
grep -qx "Icon=quilvar" "$prefix/share/applications/quilvar.desktop" || fail "the desktop entry names no icon"
appstreamcli validate --no-net "$prefix/share/metainfo/example.quilvar.directorio.metainfo.xml" >"$work/appstream" ||
  fail "the metainfo is not valid: $(cat "$work/appstream")"

# Each icon whose size is a multiple of 32 is the 32 x 32 one with every
# pixel a whole square; the others are drawn of their own, at their size.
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
for size in 16 24 48; do
  png=$icons/${size}x$size/apps/quilvar.png
  [[ $(identify -format '%wx%h' "$png") == "${size}x$size" ]] || fail "the $size icon is $(identify -format '%wx%h' "$png")"
  convert "$icons/32x32/apps/quilvar.png" -sample "${size}x$size" -depth 8 rgba:"$work/sampled.rgba"
  convert "$png" -depth 8 rgba:"$work/it.rgba"
  ! cmp -s "$work/sampled.rgba" "$work/it.rgba" || fail "the $size icon is the 32 x 32 one resampled"
done

# Where each program reads its catalogue: the folder it names on standard
# error. The programs' folder (the build folder's or the installed ones), the
# current folder, the environment, the folder given, the folder read.
mkdir "$work/empty"
cp -r "$source/data" "$work/current"
cp -r "$source/data" "$work/xdg-quilvar"
mkdir -p "$work/xdg-empty" "$work/xdg" && mv "$work/xdg-quilvar" "$work/xdg/quilvar"
while IFS='|' read -r bin cwd env given read; do
  for command in "quilvar-check --dump ${given}" "quilvar-shot ${given:+--catalogue $given} $work/shots"; do
    # shellcheck disable=SC2086
    (cd "$cwd" && env $env "$bin"/$command) >/dev/null 2>"$work/err" || fail "$command in $cwd ($env): $(cat "$work/err")"
    grep -qx "${command%% *}: reading the catalogue in $read" "$work/err" ||
      fail "$command in $cwd ($env) should read $read: $(cat "$work/err")"
  done
done <<CASES
$build|$work/empty|HOME=$work/empty XDG_DATA_HOME=$work/empty|$work/current|$work/current
$build|$work/current|HOME=$home XDG_DATA_HOME=$work/xdg||$work/current
$build|$work/empty|HOME=$home XDG_DATA_HOME=$work/xdg||$work/xdg/quilvar
$build|$work/empty|HOME=$home XDG_DATA_HOME=relative||$prefix/share/quilvar
$build|$work/empty|HOME=$home XDG_DATA_HOME=$work/xdg-empty||$source/data
$prefix/bin|$work/empty|-u XDG_DATA_HOME HOME=$home||$prefix/share/quilvar
$prefix/bin|$work/empty|HOME=$work/empty XDG_DATA_HOME=$work/empty||$prefix/share/quilvar/sample
CASES
# The installed programs show the marked catalogue, and the sample without it.
(cd "$work/empty" && env -u XDG_DATA_HOME HOME=$home "$prefix/bin/quilvar-check" --dump) 2>/dev/null | cmp -s - "$work/marked.json" ||
  fail "the installed quilvar-check does not show the user's catalogue"
(cd "$work/empty" && HOME=$work/empty XDG_DATA_HOME=$work/empty "$prefix/bin/quilvar-check" --dump) 2>/dev/null | cmp -s - "$work/sample.json" ||
  fail "the installed sample is not data/"

# answer BOX: presses Return in a box through the server's own input, with
# the pointer on the box, so that the key reaches it with or without a window
# manager to give it the focus (a key sent to the box alone would stay down
# on the server once the box is gone).
answer() {
  xdotool mousemove --window "$1" 5 5 key Return
}

# Started anywhere else, with no catalogue of the user's, the installed
# program shows the installed sample.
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

# The Debian package: lintian finds nothing to say, the programs are
# stripped, and it holds what the install does.
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >/dev/null) || fail "cpack failed"
deb=$(ls "$work"/package/quilvar_*.deb)
lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1 ||
  fail "lintian: $(cat "$work/lintian")"
! grep -E '^[EW]: ' "$work/lintian" || fail "lintian: $(cat "$work/lintian")"
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for file in usr/bin/quilvar usr/bin/quilvar-check usr/bin/quilvar-shot usr/share/applications/quilvar.desktop \
  usr/share/icons/hicolor/16x16/apps/quilvar.png usr/share/icons/hicolor/256x256/apps/quilvar.png \
  usr/share/metainfo/example.quilvar.directorio.metainfo.xml usr/share/man/man1/quilvar.1.gz usr/share/doc/quilvar/copyright \
  usr/share/doc/quilvar/changelog.Debian.gz "${samples[@]/#/usr/share/quilvar/sample/}"; do
  grep -qx "./$file" "$work/contents" || fail "the package lacks $file"
done
grep '^\./usr/share/quilvar/' "$work/contents" | grep -v '^\./usr/share/quilvar/\(sample/.*\)\?$' &&
  fail "the package has files of its own in share/quilvar besides the sample"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libpng libx11; do
  [[ $depends == *$library* ]] || fail "the package does not depend on $library: $depends"
done
# The programs carry their own fonts.
for library in libfreetype libfontconfig fonts-; do
  [[ $depends != *$library* ]] || fail "the package depends on $library: $depends"
done

# Unpacked over a root whose share/quilvar holds a marked catalogue, the
# package leaves it as it was, and its programs read it where the user's
# data folder points there.
root=$work/root
mark "$root/usr/share/quilvar"
dpkg-deb -x "$deb" "$root"
unchanged "$root/usr/share/quilvar" "the package"
(cd "$work/empty" && XDG_DATA_HOME=$root/usr/share "$root/usr/bin/quilvar-check" --dump) 2>/dev/null |
  cmp -s - "$work/marked.json" || fail "quilvar-check of the package does not show the marked catalogue"
(cd "$work/empty" && HOME=$work/empty XDG_DATA_HOME=$work/empty "$root/usr/bin/quilvar-check" --dump) 2>/dev/null |
  cmp -s - "$work/sample.json" || fail "quilvar-check of the package does not show its sample"
echo "ok"
