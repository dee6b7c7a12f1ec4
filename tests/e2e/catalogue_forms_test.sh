#!/usr/bin/env bash
# The sample catalogue saved as editors save it (UTF-8 with LF line ends,
# UTF-8 with a byte order mark and CR LF, Windows-1252 with CR alone) opens
# exactly as the sample: the same five screens pixel for pixel, the same
# --dump output, and quilvar-check --convert gives back the sample's bytes.
set -euo pipefail
build=$1
source=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# form, then how each file of the sample is saved in it.
save() {
  case $1 in
    utf8-lf) iconv -f WINDOWS-1252 -t UTF-8 | sed 's/\r$//' ;;
    utf8-mark-crlf) printf '\xEF\xBB\xBF' && iconv -f WINDOWS-1252 -t UTF-8 ;;
    windows1252-cr) sed 's/\r$//' | tr '\n' '\r' ;;
  esac
}

"$build/quilvar-shot" --catalogue "$source/data" "$work/sample-shots" || fail "quilvar-shot on the sample failed"
"$build/quilvar-check" --dump "$source/data" >"$work/sample.json" || fail "--dump of the sample failed"

for form in utf8-lf utf8-mark-crlf windows1252-cr; do
  mkdir "$work/$form"
  for file in "$source"/data/*.txt; do
    save "$form" <"$file" >"$work/$form/$(basename "$file")"
  done
  ! cmp -s "$work/$form/serv.txt" "$source/data/serv.txt" || fail "$form: the file was not saved in another form"

  "$build/quilvar-shot" --catalogue "$work/$form" "$work/$form-shots" || fail "$form: quilvar-shot failed"
  for screen in "$work"/sample-shots/*.png; do
    cmp -s "$screen" "$work/$form-shots/$(basename "$screen")" || fail "$form: $(basename "$screen") differs"
  done
  "$build/quilvar-check" --dump "$work/$form" >"$work/$form.json" || fail "$form: --dump failed"
  cmp -s "$work/sample.json" "$work/$form.json" || fail "$form: --dump differs"

  "$build/quilvar-check" --convert "$work/$form" "$work/$form-copy" >"$work/out" || fail "$form: --convert said $(cat "$work/out")"
  for file in "$source"/data/*.txt; do
    cmp -s "$file" "$work/$form-copy/$(basename "$file")" || fail "$form: the copy of $(basename "$file") differs"
  done
  [[ $(grep -c ': note: converted from ' "$work/out") == 5 ]] || fail "$form: --convert said $(cat "$work/out")"
done
echo "ok"
