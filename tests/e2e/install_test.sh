#!/usr/bin/env bash
# The packager's build (scripts/package.sh, nothing of the tests) installed
# into a scratch home puts every file where a desktop looks for it and never
# touches the catalogue the user keeps in ~/.local/share/quilvar, which the
# installed programs then read; its desktop entry starts the program on a
# catalogue file without the prefix's bin on PATH and does not become the
# desktop's folder handler; the three programs find their catalogue the same
# way (one table of folders); its install list removes all it installed. Its
# Debian package passes lintian --pedantic, holds what the install does, comes
# out byte for byte the same from later, re-stamped outputs, holds no path of
# the build, and unpacked over a marked catalogue leaves it as it was. The
# metainfo passes appstreamcli --strict but for its id's domain. Nothing of
# this writes into the user's build folder's install state.
set -euo pipefail
build=$1
source=$2
. "$source/tests/e2e/lib/xvfb.sh"
export LC_ALL=C.UTF-8
for tool in desktop-file-validate dpkg-deb dpkg-shlibdeps dpkg-parsechangelog lintian appstreamcli gio xdg-mime \
  update-desktop-database; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
samples=(serv.txt ltbds.txt lstbds.txt Lig_Int.txt Inicio.txt)

# The user's install list, as it stands before the test: compared at the end.
install_state() {
  (cd "$build" && sha256sum -- install_manifest*.txt 2>/dev/null) || true
}
install_state >"$work/state.before"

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

# The packager's build: configured without the tests, built with Debian's
# flags, packaged.
packaging=$work/packaging
deb=$("$source/scripts/package.sh" "$packaging" 2>"$work/err") || fail "scripts/package.sh failed: $(tail -n 20 "$work/err")"
grep -qx 'BUILD_TESTING:BOOL=OFF' "$packaging/CMakeCache.txt" || fail "the packager's build has the tests"
! grep -iE '^(GTest|benchmark|GMock)_DIR:' "$packaging/CMakeCache.txt" || fail "the packager's build looks for a test framework"

home=$work/home
prefix=$home/.local
mark "$prefix/share/quilvar"
cmake --install "$packaging" --prefix "$prefix" --strip >/dev/null || fail "cmake --install failed"
unchanged "$prefix/share/quilvar" "cmake --install"
"$build/quilvar-check" --dump "$prefix/share/quilvar" >"$work/marked.json" 2>/dev/null
grep -q '"Marcado Dados"' "$work/marked.json" || fail "the marked catalogue does not show its mark"
"$build/quilvar-check" --dump "$source/data" >"$work/sample.json" 2>/dev/null

metainfo=share/metainfo/example.quilvar.directorio.metainfo.xml
for file in bin/quilvar bin/quilvar-check bin/quilvar-shot share/applications/quilvar.desktop \
  share/man/man1/quilvar.1.gz share/man/man1/quilvar-check.1.gz share/man/man1/quilvar-shot.1.gz \
  $metainfo "${samples[@]/#/share/quilvar/sample/}"; do
  [[ -f $prefix/$file ]] || fail "not installed: $file"
done
[[ ! -e $prefix/share/lintian ]] || fail "cmake --install wrote the package's lintian overrides"
for program in quilvar quilvar-check quilvar-shot; do
  [[ -x $prefix/bin/$program ]] || fail "$program is not executable"
  man --warnings -l "$prefix/share/man/man1/$program.1.gz" 2>&1 >/dev/null | grep . && fail "the man page of $program has faults"
  zcat "$prefix/share/man/man1/$program.1.gz" | grep -q "^\.SH NAME" || fail "the man page of $program has no NAME"
done
entry=$prefix/share/applications/quilvar.desktop
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -qx "Exec=$prefix/bin/quilvar %f" "$entry" || fail "the desktop entry does not run the installed quilvar by its path"
grep -qx "Icon=quilvar" "$entry" || fail "the desktop entry names no icon"

# The id's domain is the project's placeholder in .example, a top-level domain
# kept for examples that the validator does not know; every other check passes.
appstreamcli validate --strict --no-net "$prefix/$metainfo" >"$work/appstream" || true
grep -E '^[EWIP]: ' "$work/appstream" | grep -v ': cid-maybe-not-rdns example\.quilvar\.directorio$' &&
  fail "the metainfo is not valid: $(cat "$work/appstream")"
for tag in '<screenshot type="default">' '<control>keyboard</control>' '<url type="bugtracker">'; do
  grep -qF "$tag" "$prefix/$metainfo" || fail "the metainfo has no $tag"
done
# Each version has its release entry, with the date of its changelog entry.
version=$(dpkg-parsechangelog -l "$source/packaging/changelog" -SVersion)
date=$(date -u -d "@$(dpkg-parsechangelog -l "$source/packaging/changelog" -STimestamp)" +%F)
grep -qF "<release version=\"${version%-*}\" date=\"$date\">" "$prefix/$metainfo" ||
  fail "the metainfo has no release entry for ${version%-*} of $date"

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

# Where each program reads its catalogue: the line it writes on standard
# error. The programs' folder (the build folder's or the installed ones), the
# current folder, the environment, the folder or file given, the line. A
# user's folder still holding the sample an earlier install put there is named
# so; a copy of it anywhere else is not.
earlier=", the sample an earlier install put there, unchanged (if it is not yours, remove its five files to read the installed sample)"
mkdir "$work/empty"
cp -r "$source/data" "$work/current"
mv "$work/current/serv.txt" "$work/current/SERV.TXT"
mark "$work/xdg/quilvar"
mkdir -p "$work/xdg-empty" "$work/old/quilvar"
cp "$source"/data/* "$work/old/quilvar/"
while IFS='|' read -r bin cwd env given read; do
  for command in "quilvar-check --dump ${given}" "quilvar-shot ${given:+--catalogue $given} $work/shots"; do
    # shellcheck disable=SC2086
    (cd "$cwd" && env $env "$bin"/$command) >/dev/null 2>"$work/err" || fail "$command in $cwd ($env): $(cat "$work/err")"
    grep -qxF "${command%% *}: reading the catalogue in $read" "$work/err" ||
      fail "$command in $cwd ($env) should read $read: $(cat "$work/err")"
  done
done <<CASES
$build|$work/empty|HOME=$work/empty XDG_DATA_HOME=$work/empty|$work/current|$work/current
$build|$work/empty|HOME=$work/empty XDG_DATA_HOME=$work/empty|$work/current/SERV.TXT|$work/current
$build|$work/current|HOME=$work/empty XDG_DATA_HOME=$work/empty|SERV.TXT|$work/current
$build|$work/current|HOME=$home XDG_DATA_HOME=$work/xdg||$work/current
$build|$work/empty|HOME=$home XDG_DATA_HOME=$work/xdg||$work/xdg/quilvar
$build|$work/empty|HOME=$home XDG_DATA_HOME=relative||$prefix/share/quilvar
$build|$work/empty|HOME=$home XDG_DATA_HOME=$work/xdg-empty||$source/data
$build|$work/empty|HOME=$home XDG_DATA_HOME=$work/old||$work/old/quilvar$earlier
$build|$work/empty|HOME=$home XDG_DATA_HOME=$work/xdg|$work/old/quilvar|$work/old/quilvar
$prefix/bin|$work/empty|-u XDG_DATA_HOME HOME=$home||$prefix/share/quilvar
$prefix/bin|$work/empty|HOME=$work/empty XDG_DATA_HOME=$work/empty||$prefix/share/quilvar/sample
$prefix/bin|$work/empty|HOME=$work/empty XDG_DATA_HOME=$work/empty|$work/current/Inicio.txt|$work/current
CASES
# The installed programs show the marked catalogue, and the sample without it.
(cd "$work/empty" && env -u XDG_DATA_HOME HOME=$home "$prefix/bin/quilvar-check" --dump) 2>/dev/null | cmp -s - "$work/marked.json" ||
  fail "the installed quilvar-check does not show the user's catalogue"
(cd "$work/empty" && HOME=$work/empty XDG_DATA_HOME=$work/empty "$prefix/bin/quilvar-check" --dump) 2>/dev/null | cmp -s - "$work/sample.json" ||
  fail "the installed sample is not data/"

# The desktop's file associations: the entry is no handler of folders, so a
# file manager keeps opening them itself, nor of text files.
update-desktop-database "$prefix/share/applications"
for type in inode/directory text/plain; do
  handler=$(env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$prefix/share" \
    XDG_DATA_DIRS="$prefix/share:/usr/share" xdg-mime query default $type)
  [[ $handler != quilvar.desktop ]] || fail "installing made quilvar the desktop's handler of $type"
done
rm "$prefix/share/applications/mimeinfo.cache"

# answer BOX: presses Return in a box through the server's own input, with
# the pointer on the box, so that the key reaches it with or without a window
# manager to give it the focus (a key sent to the box alone would stay down
# on the server once the box is gone).
answer() {
  xdotool mousemove --window "$1" 5 5 key Return
}
# leave PID: Yes to the exit question of the program PID, and its end.
leave() {
  xdotool mousemove 595 20 click 1
  local box
  box=$(wait_window "Quilvar") || fail "the exit question did not appear"
  sleep 0.3
  answer "$box"
}

# Started anywhere else, with no catalogue of the user's, the installed
# program shows the installed sample.
start_xvfb 640 480
trap 'kill $XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT
(cd "$work/empty" && HOME=$work/empty XDG_DATA_HOME=$work/empty exec "$prefix/bin/quilvar") 2>"$work/err" &
app=$!
wait_window "Directório QUILVAR" >/dev/null || fail "the installed quilvar did not show the sample: $(cat "$work/err")"
leave
code=0
wait $app || code=$?
[[ $code == 0 ]] || fail "the installed quilvar ended with $code"

# The desktop entry opened on a catalogue file, as a file manager does, with
# a PATH that lacks the prefix's bin: the program runs in that file's folder.
env -i PATH=/usr/bin:/bin HOME="$work/empty" XDG_DATA_HOME="$work/empty" DISPLAY="$DISPLAY" \
  gio launch "$entry" "$work/current/Inicio.txt" 2>"$work/err" || fail "gio launch failed: $(cat "$work/err")"
window=$(wait_window "Directório QUILVAR") || fail "the desktop entry did not start quilvar: $(cat "$work/err")"
pid=$(xdotool getwindowpid "$window")
[[ $(readlink "/proc/$pid/cwd") == "$work/current" ]] ||
  fail "the desktop entry's quilvar reads $(readlink "/proc/$pid/cwd"), not the folder of the file given"
leave
for _ in $(seq 50); do
  [[ -e /proc/$pid ]] || break
  sleep 0.1
done
[[ ! -e /proc/$pid ]] || fail "the desktop entry's quilvar did not end"

# The install list removes every file installed, and only those: the user's
# catalogue stays, with the empty folders the README names.
xargs -d '\n' rm <"$packaging/install_manifest.txt" || fail "the install list did not remove the install"
unchanged "$prefix/share/quilvar" "removing the install"
(cd "$prefix" && find . -type f | sort) >"$work/left"
{ printf './share/quilvar/%s\n' "${samples[@]}" notas.txt; echo ./share/quilvar.sums; } | sort | diff - "$work/left" ||
  fail "removing the install left files besides the user's catalogue"
(cd "$prefix" && find . -type d -empty | sort) >"$work/empty-folders"
sort <<FOLDERS | diff - "$work/empty-folders" || fail "removing the install left other empty folders than the README names"
./bin
./share/applications
./share/doc/quilvar
./share/man/man1
./share/metainfo
./share/quilvar/sample
$(for size in 16 24 32 48 64 128 256; do echo "./share/icons/hicolor/${size}x$size/apps"; done)
FOLDERS

# The Debian package: lintian has nothing to say at any level, and it holds
# what the install does.
lintian --pedantic --display-info --display-experimental --fail-on error,warning,info,pedantic,experimental \
  "$deb" >"$work/lintian" 2>&1 || fail "lintian: $(cat "$work/lintian")"
grep -E '^[EWIPX]: ' "$work/lintian" && fail "lintian: $(cat "$work/lintian")"
[[ $(dpkg-deb -f "$deb" Homepage) == https://* ]] || fail "the package names no homepage"
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for file in usr/bin/quilvar usr/bin/quilvar-check usr/bin/quilvar-shot usr/share/applications/quilvar.desktop \
  usr/share/icons/hicolor/16x16/apps/quilvar.png usr/share/icons/hicolor/256x256/apps/quilvar.png \
  usr/$metainfo usr/share/man/man1/quilvar.1.gz usr/share/doc/quilvar/copyright \
  usr/share/doc/quilvar/changelog.Debian.gz "${samples[@]/#/usr/share/quilvar/sample/}"; do
  grep -qx "./$file" "$work/contents" || fail "the package lacks $file"
done
grep '^\./usr/share/quilvar/' "$work/contents" | grep -v '^\./usr/share/quilvar/\(sample/.*\)\?$' &&
  fail "the package has files of its own in share/quilvar besides the sample"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libpng libx11; do
  [[ $depends == *$library* ]] || fail "the package does not depend on $library: $depends"
done
# The programs carry their own fonts and need no font library.
for library in libfreetype libfontconfig fonts-; do
  [[ $depends != *$library* ]] || fail "the package depends on $library: $depends"
done

# Reproducible: packaged again from programs linked again and pictures and
# pages made again (their outputs stamped older than their inputs), by
# someone with another umask elsewhere, the package is the same bytes; and
# no path of the source or of the build is in it, nor in the programs
# installed. (The same compiler given the same flags and paths makes the same
# objects, so a second compile would add only time to this.)
cp "$deb" "$work/first.deb"
touch -d 2000-01-01 "$packaging"/quilvar* && find "$packaging/packaging" -type f -exec touch -d 2000-01-01 {} +
(cd / && umask 077 && "$source/scripts/package.sh" "$packaging") >/dev/null 2>"$work/err" || fail "packaging again failed: $(tail -n 20 "$work/err")"
cmp "$work/first.deb" "$deb" || fail "the package is not the same when made again"
mkdir "$work/unpacked"
dpkg-deb -R "$deb" "$work/unpacked"
for path in "$source" "$packaging" "$(cd "$source" && pwd -P)"; do
  grep -rlaF "$path" "$work/unpacked" && fail "the package holds the path $path"
done
cmake --install "$packaging" --prefix "$work/again" --strip >/dev/null || fail "cmake --install failed"
for path in "$source" "$packaging"; do
  grep -laF "$path" "$work/again"/bin/* && fail "an installed program holds the path $path"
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

# The user's build folder: its install list is as it was, and no other appeared.
install_state | diff "$work/state.before" - || fail "the test wrote into $build's install state"
echo "ok"
