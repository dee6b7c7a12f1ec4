#!/usr/bin/env bash
# quilvar-check with hostile folders: --convert writes only what it means to
# (never through a named pipe, a link or into the catalogue it reads; all
# five copies or none), the check and --convert read a huge damaged file
# with the program's own bounds, and every reader stops at the size a
# growing file had when it was opened.
set -euo pipefail
build=$1
source=$2
check=$build/quilvar-check

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

work=$(mktemp -d)
writer=
trap '[[ -n $writer ]] && kill "$writer" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

# A catalogue in UTF-8 with LF line ends, which --convert converts.
mkdir src
for file in "$source"/data/*.txt; do
  iconv -f WINDOWS-1252 -t UTF-8 <"$file" | sed 's/\r$//' >"src/$(basename "$file")"
done
cp -r src src.before

# OUTDIR's state, to tell that a refused --convert left it as it was.
# (Only plain files are read: reading the named pipe would wait for ever.)
state() { (cd "$1" && find . -printf '%p %y %l %s\n' | sort && find . -type f -exec md5sum {} + | sort); }

# name, how OUTDIR is prepared, and what the refusal says.
while IFS='|' read -r name prepare says; do
  rm -rf out && mkdir out && echo "old copy" >out/lstbds.txt
  eval "$prepare"
  before=$(state out)
  code=0
  timeout 10 "$check" --convert src out >said 2>&1 || code=$?
  [[ $code != 124 ]] || fail "$name: --convert hung"
  [[ $code == 2 ]] || fail "$name: exit $code; said $(cat said)"
  grep -q "$says" said || fail "$name: said $(cat said)"
  [[ $(state out) == "$before" ]] || fail "$name: OUTDIR changed: $(state out)"
  diff -r src src.before >/dev/null || fail "$name: the catalogue was written to"
done <<'CASES'
a named pipe|mkfifo out/serv.txt|out/serv.txt is a named pipe
a link into the catalogue|ln -s ../src/serv.txt out/serv.txt|out/serv.txt is a symbolic link
a hard link into the catalogue|ln src/ltbds.txt out/ltbds.txt|out/ltbds.txt is the same file as ltbds.txt
a link to a full disk|ln -s /dev/full out/Inicio.txt|out/Inicio.txt is a symbolic link
a folder of a file's name|mkdir out/Lig_Int.txt|out/Lig_Int.txt is a folder
CASES

# A disk that fills while the copies are written (a file size limit of
# 10 KB, which ltbds.txt passes): no copy replaces anything, none is left.
rm -rf out && mkdir out && echo "old copy" >out/lstbds.txt
before=$(state out)
code=0
(ulimit -f 20 && "$check" --convert src out) >said 2>&1 || code=$?
[[ $code == 2 ]] || fail "a full disk: exit $code; said $(cat said)"
grep -q 'ltbds.txt:1: error: cannot write its copy into .*; nothing was replaced' said || fail "a full disk: said $(cat said)"
[[ $(state out) == "$before" ]] || fail "a full disk: OUTDIR changed: $(state out)"

# A clean run replaces the old copy and leaves no temporary file behind.
rm -rf out && mkdir out && echo "old copy" >out/lstbds.txt
"$check" --convert src out >said || fail "--convert: $(cat said)"
[[ $(ls -A out | wc -l) == 5 ]] || fail "OUTDIR holds $(ls -A out)"
cmp -s out/lstbds.txt "$source/data/lstbds.txt" || fail "the old copy was not replaced"

# Temporary copies an earlier run left, killed outright, are removed; other
# names of OUTDIR, however like them, are not.
rm -rf out && mkdir out
touch out/.serv.txt.123456 out/.Inicio.txt.7 out/.serv.txt.bak out/.serv.txt.12a out/.serv.txt. out/keep.txt
ln -s ../src/serv.txt out/.ltbds.txt.99
"$check" --convert src out >said || fail "--convert over leftovers: $(cat said)"
[[ $(cd out && ls -A | sort | tr '\n' ' ') == ".ltbds.txt.99 .serv.txt. .serv.txt.12a .serv.txt.bak Inicio.txt Lig_Int.txt keep.txt lstbds.txt ltbds.txt serv.txt " ]] ||
  fail "after leftovers OUTDIR holds $(ls -A out)"

# --convert interrupted while it writes (a welcome text of 200 MB gives the
# time): the copies made so far are removed, nothing is replaced, and the run
# ends by the signal. SIGINT is given its default first: a background job
# starts with it ignored, and --convert keeps what it was started with.
mkdir slow && cp src/*.txt slow/ && head -c 200000000 < <(yes 'Bem-vindo ao directório.') >slow/Inicio.txt
for signal in TERM INT; do
  rm -rf out && mkdir out && echo "old copy" >out/lstbds.txt
  before=$(state out)
  env --default-signal=INT "$check" --convert slow out >said 2>&1 &
  pid=$!
  for ((i = 0; i < 2000; i++)); do
    compgen -G 'out/.Inicio.txt.*' >/dev/null && break
    sleep 0.01
  done
  compgen -G 'out/.Inicio.txt.*' >/dev/null || fail "SIG$signal: no copy of Inicio.txt was begun"
  kill -s "$signal" "$pid"
  code=0
  wait "$pid" || code=$?
  [[ $code == $((128 + $(kill -l "$signal"))) ]] || fail "SIG$signal: exit $code; said $(cat said)"
  [[ $(state out) == "$before" ]] || fail "SIG$signal: OUTDIR holds $(ls -A out)"
done
rm -rf slow

# Names are printed with their control characters escaped: a folder whose
# name holds a line end and a diagnostic gives no line of its own.
odd=$'cat\nserv.txt:1: error: fake'
mkdir "$odd" && cp "$source"/data/*.txt "$odd/" && : >"$odd/serv.txt"
code=0
"$check" "$odd" >said 2>err || code=$?
[[ $code == 1 ]] || fail "a folder with a line end: exit $code; said $(cat said)"
[[ $(cat said) == 'cat\nserv.txt:1: error: fake/serv.txt:1: warning: the file holds no service: the program shows one empty service in its place'$'\n''0 errors, 1 warning' ]] ||
  fail "a folder with a line end: said $(cat said)"
[[ $(wc -l <err) == 1 ]] || fail "a folder with a line end: standard error $(cat err)"
code=0
"$check" $'none\e[2J' 2>err || code=$?
[[ $code == 2 && $(cat err) == 'quilvar-check: cannot enter the catalogue folder none\x1B[2J: '* ]] ||
  fail "a folder with an escape: exit $code, said $(cat err)"

# A services file of size 0 that is no empty file on disk is told as empty.
mkdir mem && cp src/*.txt mem/ && ln -sf /proc/self/mem mem/serv.txt
code=0
"$check" mem >said 2>/dev/null || code=$?
[[ $code == 1 ]] && grep -q '^mem/serv.txt:1: warning: the file holds no service' said ||
  fail "/proc/self/mem as serv.txt: exit $code, said $(cat said)"

# Memory that runs out in the check's own work ends it with the catalogue
# error and a line, not an abort.
mkdir huge && cp src/*.txt huge/
head -c 42000000 < <(yes $'[Ser]\r\nS\r\n[Niv]\r\n1\r\n[Txt]\r\nT\r\n[Cnt]\r\nC\r\n\r') >huge/serv.txt
code=0
(ulimit -v 100000 && "$check" huge) >said 2>err || code=$?
[[ $code == 2 ]] || fail "out of memory: exit $code; said $(tail -c 300 err)"
[[ $(tail -n 1 err) == "quilvar-check: not enough memory for the catalogue in $work/huge" ]] ||
  fail "out of memory: said $(tail -c 300 err)"
rm -rf huge

# A file of NUL bytes, which the program refuses: its error, and no copy.
mkdir nul && cp "$source"/data/*.txt nul/ && head -c 100000 /dev/zero >nul/serv.txt
code=0
"$check" --convert nul nul-out >said || code=$?
[[ $code == 2 && ! -e nul-out ]] || fail "a file of NUL bytes: exit $code, $(ls nul-out 2>&1)"
grep -q '^nul/serv.txt:1: error: NUL byte at column 1' said || fail "a file of NUL bytes: said $(cat said)"
grep -q '^nul/serv.txt:1: note: the program shows "Erro de Leitura: O ficheiro SERV.TXT' said ||
  fail "a file of NUL bytes: said $(cat said)"

# The sample's serv.txt made a sparse file of 1 GB, zeros after its last
# service, under an address space of 600 MB: the error at the record where
# the program's reader stops, within the program's memory.
mkdir sparse && cp "$source"/data/*.txt sparse/ && truncate -s 1G sparse/serv.txt
for args in "sparse" "--convert sparse sparse-out"; do
  code=0
  # shellcheck disable=SC2086
  (ulimit -v 600000 && timeout 20 "$check" $args) >said 2>&1 || code=$?
  [[ $code == 2 ]] || fail "quilvar-check $args on a sparse 1 GB file: exit $code, said $(head -c 300 said)"
  grep -q '^sparse/serv.txt:547: error: NUL byte at column 1 in service' said ||
    fail "quilvar-check $args: said $(cat said)"
done
[[ ! -e sparse-out ]] || fail "--convert wrote a copy of the sparse file"

# A file that keeps growing while it is read: the dump reads the lines it
# had when it was opened, however fast a writer appends to it.
mkdir grow && cp "$source"/data/*.txt grow/
head -n 1000000 < <(yes $'PAIS;REDE;1234;1\r') >grow/Lig_Int.txt
"$check" --dump grow >dump.json &
dump=$!
sleep 0.05
head -c 200000000 < <(yes $'MAIS;REDE;1234;1\r') >>grow/Lig_Int.txt &
writer=$!
wait "$dump" || fail "--dump of a growing file failed"
wait "$writer" || true
writer=
grep -q '"numlig": 999999,' dump.json || fail "the growing file gave $(grep numlig dump.json)"
echo "ok"
