#!/usr/bin/env bash
# Tries the README's two commands as a new user would: in a fresh minimal
# Debian 12 root holding only a clone of the current commit, it runs, as root
# and with no display, scripts/run.sh, the README's install step and then
# scripts/test.sh, and says how many packages each command installed and
# their size. It passes when the five screens are written, the install works
# and every test is green, none skipped.
#
# Runs as root on a Debian machine that reaches Debian's package mirrors; it
# installs mmdebstrap when missing. The base system is made once and kept in
# the cache folder (QUILVAR_FRESH_CACHE, else ~/.cache/quilvar-fresh-machine);
# every run starts from a new copy of it, and downloaded packages are kept
# there too. Delete the folder to start from a newly made base system.
set -euo pipefail

if [[ $(id -u) -ne 0 ]]; then
  echo "Run it as root: it makes a root file system and mounts in it." >&2
  exit 1
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache=${QUILVAR_FRESH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quilvar-fresh-machine}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd -P) # the machine's processes show this path as their root
base=$cache/bookworm-minbase.tar
packages=$cache/packages
machine=$cache/machine
log=$cache/last-run.log
screens=(principal servicos ligacoes bases ajuda)

# The mount points under the machine, deepest first.
mounts_inside() {
  awk -v top="$machine" '$2 == top || index($2, top "/") == 1 { print $2 }' /proc/self/mounts | sort -r
}

# Ends what still runs in the machine (an X server left by a failed test)
# and takes its mounts down; the machine itself stays for a look inside.
release_machine() {
  local link pid
  for link in /proc/[0-9]*/root; do
    [[ $(readlink "$link" 2>/dev/null) == "$machine" ]] || continue
    pid=${link#/proc/}
    kill -9 "${pid%/root}" 2>/dev/null || true
  done
  local point
  for point in $(mounts_inside); do
    umount "$point" 2>/dev/null || umount -l "$point"
  done
}

remove_machine() {
  release_machine
  if [[ -n $(mounts_inside) ]]; then
    echo "Still mounted under $machine; not removing it." >&2
    exit 1
  fi
  rm -rf --one-file-system "$machine"
}

if ! command -v mmdebstrap >/dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q mmdebstrap
fi

mkdir -p "$packages"
exec {lock}>"$cache/lock"
if ! flock -n "$lock"; then
  echo "Another run is using $cache." >&2
  exit 1
fi
started=$SECONDS

if [[ ! -f $base ]]; then
  echo "Making the base system (once; kept in $base)."
  mmdebstrap --quiet --variant=minbase --format=tar bookworm "$base.new"
  mv "$base.new" "$base"
fi

remove_machine
trap release_machine EXIT
trap 'exit 1' INT TERM HUP
mkdir "$machine"
tar -xpf "$base" -C "$machine" --numeric-owner --xattrs --xattrs-include='*'
cp /etc/resolv.conf "$machine/etc/resolv.conf"

head=$(git -C "$root" rev-parse HEAD)
if [[ -n $(git -C "$root" status --porcelain) ]]; then
  echo "Note: the check runs commit ${head:0:12}; changes not committed are left out."
fi
clone=$machine/root/quilvar
git clone --quiet --no-checkout "$root" "$clone"
git -C "$clone" fetch --quiet "$root" HEAD
git -C "$clone" checkout --quiet --detach FETCH_HEAD

mount -t proc proc "$machine/proc"
mount -t tmpfs -o mode=1777 shm "$machine/dev/shm"
mount --bind "$packages" "$machine/var/cache/apt/archives"

# A new root login: no display, no input, nothing of this shell's environment.
# Waited for in the background, so that a signal stops the run at once.
inside() {
  chroot "$machine" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd /root/quilvar && $1" </dev/null &
  wait $!
}

# The packages installed in the machine, one "NAME KIB" a line.
installed() {
  dpkg-query --admindir="$machine/var/lib/dpkg" -W -f='${db:Status-Abbrev} ${Package}:${Architecture} ${Installed-Size}\n' |
    awk '$1 == "ii" { print $2, $3 }' | LC_ALL=C sort
}

# count BEFORE AFTER FROM: "N packages, M MB" for the packages added since
# BEFORE (their installed size), with what apt said it had to download in
# the log from line FROM on.
count() {
  LC_ALL=C join -v 2 "$1" "$2" | awk '{ kib += $2 } END { printf "%d packages, %.0f MB installed", NR, kib / 1024 }'
  # "Need to get 165 MB", or "0 B/165 MB" when the cache holds them already.
  tail -n +"$3" "$log" | sed -n 's|^Need to get \(.*/\)\?\([0-9.,]* [kMG]\?B\) of archives\.$|, \2 of packages to download|p' |
    tail -n 1 | tr -d '\n'
}

installed >"$cache/installed.base"
echo "Running scripts/run.sh in the fresh machine (its output is in $log)."
status=0
inside scripts/run.sh >"$log" 2>&1 || status=$?
installed >"$cache/installed.run"
echo "scripts/run.sh installed $(count "$cache/installed.base" "$cache/installed.run" 1)"
missing=()
for screen in "${screens[@]}"; do
  file=$clone/build/shots/$screen.png
  [[ -s $file && $(head -c 8 "$file" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] ||
    missing+=("$screen.png")
done
if ((status != 0 || ${#missing[@]})); then
  tail -n 20 "$log" >&2
  echo "FAIL: scripts/run.sh ended with $status; not written: ${missing[*]:-none}" >&2
  echo "The machine is kept in $machine." >&2
  exit 1
fi
echo "scripts/run.sh: wrote ${screens[*]/%/.png} into build/shots/"
# The README's install step right after it.
inside "cmake --install build --prefix /root/installed --strip" >>"$log" 2>&1 || {
  tail -n 20 "$log" >&2
  echo "FAIL: cmake --install after scripts/run.sh failed" >&2
  exit 1
}
echo "cmake --install after scripts/run.sh: installed into /root/installed"

echo "Running scripts/test.sh in the fresh machine."
from=$(($(wc -l <"$log") + 1))
status=0
inside scripts/test.sh >>"$log" 2>&1 || status=$?
installed >"$cache/installed.test"
echo "scripts/test.sh installed $(count "$cache/installed.run" "$cache/installed.test" "$from") more"
summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1 || true)
# A test that finds a tool missing skips itself, which counts as a failure here.
skipped=$(grep -c '(Skipped)$' "$log" || true)
if ((status != 0 || skipped != 0)) || [[ ! $summary =~ ^100%\ tests\ passed,\ 0\ tests\ failed\ out\ of\ [1-9] ]]; then
  tail -n 40 "$log" >&2
  echo "FAIL: scripts/test.sh ended with $status, $skipped tests skipped: ${summary:-no test summary}" >&2
  echo "The machine is kept in $machine." >&2
  exit 1
fi
echo "scripts/test.sh: $summary"

remove_machine
echo "Passed in $((SECONDS - started)) seconds."
