#!/usr/bin/env bash
# The command lines of the programs: --help prints the usage on standard
# output and exits 0, --version prints the version, the copyright and the
# licence, a wrong command line exits 2 (quilvar-check: 3) with one line
# naming the problem, -- ends the options; the exit codes are those of the
# man pages; every line on standard error names the program; quilvar-shot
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
  [[ $(sed -n 1p "$work/out") =~ ^$program\ [0-9]+\.[0-9]+ ]] || fail "$program --version printed $(cat "$work/out")"
  # The shipped programs, as GNU programs do, also state their copyright and licence.
  if [[ $program != quilvar-rc && $program != quilvar-bitmaps ]]; then
    [[ $(sed -n 2p "$work/out") == "Copyright (C) "* && $(sed -n 3p "$work/out") == "License MIT: "* ]] ||
      fail "$program --version printed $(cat "$work/out")"
  fi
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

# quilvar-check keeps 1 and 2 for a catalogue with warnings or errors, so its
# usage errors exit 3; each names its problem in one line.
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
--dump a b|3|--dump takes one folder at most
--dump --convert a b|3|one of --dump and --convert at most
CASES

# Each exit status a man page lists, by the case that gives it; the pages
# list exactly these. Every line on standard error starts with the name of
# the program that printed it.
mkdir "$work/empty" "$work/-odd"
: >"$work/a-file"
cp -r "$source/data" "$work/warnings"
perl -0pi -e 's/\[Niv\]\r\n1/[Niv]\r\nx/' "$work/warnings/serv.txt"  # a level that is not a digit
cp "$source"/data/* "$work/-odd/"
export HOME=$work/empty XDG_DATA_HOME=$work/empty
declare -A listed
while IFS='|' read -r program args code; do
  listed[$program]+=" $code"
  got=0
  # shellcheck disable=SC2086
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY "$build/$program" $args) >"$work/out" 2>"$work/err" || got=$?
  [[ $got == "$code" ]] || fail "$program $args: exit $got instead of $code ($(cat "$work/err"))"
  if grep -v "^$program: " "$work/err" >"$work/foreign"; then
    fail "$program $args: a line on standard error does not start with its name: $(cat "$work/foreign")"
  fi
done <<CASES
quilvar|--version|0
quilvar|-- $work/nowhere|1
quilvar|-- -odd|1
quilvar|-odd|2
quilvar-shot|--catalogue $source/data shots|0
quilvar-shot|-- -shots|0
quilvar-shot|--catalogue $work/empty failed|1
quilvar-shot|--catalogue $work/nowhere failed|1
quilvar-shot|--catalogue $source/data a-file/shots|1
quilvar-shot|-shots|2
quilvar-check|$source/data|0
quilvar-check|-- -odd|0
quilvar-check|--convert $work/warnings converted|0
quilvar-check|--dump $source/data|0
quilvar-check|warnings|1
quilvar-check|--dump empty|1
quilvar-check|--dump nowhere|1
quilvar-check|empty|2
quilvar-check|nowhere|2
quilvar-check|--convert empty converted-empty|2
quilvar-check|-odd|3
quilvar-check|--convert warnings warnings|3
CASES
for program in quilvar quilvar-check quilvar-shot; do
  page=$(sed -n '/^\.SH EXIT STATUS/,/^\.SH /{/^\.TP/{n;s/^\.B //p}}' "$source/docs/man/$program.1" | sort -u | xargs)
  tested=$(tr ' ' '\n' <<<"${listed[$program]}" | sed '/^$/d' | sort -u | xargs)
  [[ $page == "$tested" ]] || fail "the man page of $program lists the exit codes $page, the program gives $tested"
done

# A catalogue that cannot be read: the program's message and one English
# line naming the program, the file and the folder.
for command in "quilvar-shot --catalogue $work/empty failed" "quilvar-check --dump $work/empty"; do
  program=${command%% *}
  # shellcheck disable=SC2086
  (cd "$work" && "$build"/$command) >/dev/null 2>"$work/err" || true
  grep -qx "$program: Erro de Leitura: O ficheiro SERV.TXT não existe ou está corrompido!" "$work/err" ||
    fail "$command did not show the box: $(cat "$work/err")"
  grep -qx "$program: could not read serv.txt of the catalogue in $work/empty" "$work/err" ||
    fail "$command did not name the file and the folder: $(cat "$work/err")"
done

# quilvar-shot on another folder's catalogue; the pictures of -- -shots.
for shots in "$work/shots" "$work/-shots"; do
  for screen in principal servicos ligacoes bases ajuda; do
    [[ $(identify -format '%wx%h' "$shots/$screen.png") == 640x480 ]] || fail "no $shots/$screen.png"
  done
done
# A failed run leaves no output folder it made behind.
[[ ! -e "$work/failed" ]] || fail "quilvar-shot left its output folder behind"
echo "ok"
