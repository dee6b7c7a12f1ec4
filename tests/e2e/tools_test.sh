#!/usr/bin/env bash
# The command lines of the programs: --help prints the usage on standard
# output and exits 0, --version prints the version, a wrong command line
# exits 2 (quilvar-check: 3) with one line naming the problem; quilvar-shot
# reads the catalogue of --catalogue and leaves no folder behind when it fails.
set -euo pipefail
build=$1
source=$2
. "$source/tests/e2e/lib/xvfb.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for program in quilvar quilvar-check quilvar-shot quilvar-rc quilvar-bitmaps; do
  "$build/$program" --help >"$work/out" 2>"$work/err" || fail "$program --help exited $?"
  grep -q "^usage: $program" "$work/out" || fail "$program --help printed no usage on standard output"
  [[ ! -s "$work/err" ]] || fail "$program --help wrote to standard error"
  "$build/$program" --version >"$work/out" || fail "$program --version exited $?"
  grep -qE "^$program [0-9]+\.[0-9]+" "$work/out" || fail "$program --version printed $(cat "$work/out")"
done

# program, arguments, the problem named.
while IFS='|' read -r program args problem; do
  code=0
  # shellcheck disable=SC2086
  (cd "$work" && "$build/$program" $args) >"$work/out" 2>"$work/err" || code=$?
  [[ $code == 2 ]] || fail "$program $args: exit $code instead of 2"
  [[ $(wc -l <"$work/err") == 1 ]] || fail "$program $args: said $(cat "$work/err")"
  grep -q "^$program: $problem" "$work/err" || fail "$program $args: said $(cat "$work/err")"
  [[ ! -e "$work/--help" && ! -e "$work/-x" ]] || fail "$program $args made a folder"
done <<'CASES'
quilvar|-x|unknown option -x
quilvar|a b|one catalogue folder at most
quilvar-shot||no output folder given
quilvar-shot|a b|one output folder only
quilvar-shot|--catalogue|--catalogue needs a folder
quilvar-shot|-x out|unknown option -x
quilvar-rc||no resource script given
quilvar-rc|a.rc -o|-o needs a value
quilvar-rc|a.rc -o a.cpp --function F|no --header given
quilvar-rc|a.rc b.rc|one resource script only
quilvar-rc|-x|unknown option -x
quilvar-bitmaps||no resource folder given
quilvar-bitmaps|-x|unknown option -x
quilvar-bitmaps|nowhere|the resource folder nowhere is not a folder
quilvar-bitmaps|. a b|a resource folder and a sheet at most
CASES

# quilvar-check keeps 2 for a catalogue with errors, so its usage errors exit
# 3, but for --dump's, which have always been 2; each names its problem in one line.
while IFS='|' read -r args code problem; do
  got=0
  # shellcheck disable=SC2086
  (cd "$work" && "$build/quilvar-check" $args) >"$work/out" 2>"$work/err" || got=$?
  [[ $got == "$code" ]] || fail "quilvar-check $args: exit $got instead of $code"
  [[ $(wc -l <"$work/err") == 1 ]] || fail "quilvar-check $args: said $(cat "$work/err")"
  grep -q "^quilvar-check: $problem" "$work/err" || fail "quilvar-check $args: said $(cat "$work/err")"
done <<'CASES'
--lint|3|unknown option --lint
a b|3|one folder at most
--convert a|3|--convert takes DIR and OUTDIR
--dump a b|2|--dump takes one folder at most
CASES

# quilvar-shot on another folder's catalogue.
mkdir "$work/empty"
(cd "$work/empty" && "$build/quilvar-shot" --catalogue "$source/data" shots) || fail "quilvar-shot --catalogue failed"
for screen in principal servicos ligacoes bases ajuda; do
  [[ $(identify -format '%wx%h' "$work/empty/shots/$screen.png") == 640x480 ]] || fail "no $screen.png"
done

# A failed run: the message, exit 1, and no output folder made.
code=0
(cd "$work/empty" && "$build/quilvar-shot" failed) 2>"$work/err" || code=$?
[[ $code == 1 ]] || fail "quilvar-shot without a catalogue: exit $code"
grep -q "SERV.TXT" "$work/err" || fail "quilvar-shot without a catalogue said $(cat "$work/err")"
[[ ! -e "$work/empty/failed" ]] || fail "quilvar-shot left its output folder behind"
code=0
"$build/quilvar-shot" --catalogue "$work/nowhere" "$work/failed" 2>/dev/null || code=$?
[[ $code == 1 && ! -e "$work/failed" ]] || fail "a catalogue folder that does not exist: exit $code"
echo "ok"
