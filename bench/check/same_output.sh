#!/usr/bin/env bash
# bench/check/same_output.sh BEFORE AFTER: quilvar-check's diagnostics (plain
# and --verbose, with the exit status and standard error) and its --dump,
# from the builds BEFORE and AFTER, byte for byte, on data/, on generated
# catalogues of 1, 16 and 100 MB in all and on their UTF-8 LF copies, and on
# a small catalogue with duplicate names, names that differ in letter case,
# themes that list missing and repeated names, and badly written theme lines.
# For a change meant to keep what the tool prints (a speed-up, say). Prints
# one line a comparison and ends with 1 when any differs.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
before=$(cd "$1" && pwd)
after=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_catalogue() {  # DIR BYTES-PER-FILE
  mkdir -p "$1" "$1-utf8"
  "$after/bench_catalogue_once" make "$1" "$2"
  cp "$root/data/Inicio.txt" "$1/"
  "$after/bench_catalogue_once" utf8 "$1" "$1-utf8"
  iconv -f CP1252 -t UTF-8 "$1/Inicio.txt" | sed 's/\r$//' >"$1-utf8/Inicio.txt"
}
make_catalogue "$work/1mb" 250000
make_catalogue "$work/16mb" 4000000
make_catalogue "$work/100mb" 25000000
mkdir -p "$work/names"
"$after/bench_catalogue_once" make "$work/names" 20000
cp "$root/data/Inicio.txt" "$work/names/"
record() { printf '1-%s\r\n2-a\r\n3-b\r\n4-c\r\n5-d\r\n6-e\r\n7-f\r\n8-g\r\n9-h\r\n\r\n' "$1"; }
{ record 'base 0000001'; record 'BASE 0000002'; record $'B\xc1SE 2'; record $'b\xe1se 2'; } >>"$work/names/ltbds.txt"
printf '[X]\r\nBASE 0000001\r\nnada\r\nb\xc1se 2\r\n\r\n[UM NOME DE TEMA LONGO DEMAIS PARA CABER]\r\nBASE 0000003\r\n\r\nsem\r\n[Y\r\nBASE 0000005\r\n\r\n\r\n' \
  >>"$work/names/lstbds.txt"

status=0
for dir in "$root/data" "$work/1mb" "$work/1mb-utf8" "$work/16mb" "$work/16mb-utf8" "$work/100mb" \
  "$work/100mb-utf8" "$work/names"; do
  for mode in "" --verbose --dump; do
    set +e
    (cd "$work" && "$before/quilvar-check" $mode "$dir" >before.out 2>before.err)
    b=$?
    (cd "$work" && "$after/quilvar-check" $mode "$dir" >after.out 2>after.err)
    a=$?
    set -e
    name="${dir#"$work"/} ${mode:-diagnostics}"
    if [[ $a == "$b" ]] && cmp -s "$work/before.out" "$work/after.out" && cmp -s "$work/before.err" "$work/after.err"; then
      echo "same: $name ($(wc -c <"$work/after.out") bytes, exit $a)"
    else
      echo "DIFFERENT: $name (exit $b before, $a after)"
      status=1
    fi
  done
done
exit $status
