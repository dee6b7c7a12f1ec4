#!/usr/bin/env bash
# bench/windows/wine_bench.sh [BUILD] [PACKAGE] [RUNS]: quilvar.exe of
# scripts/windows.sh under wine on data/, in a 1024 x 768 Xvfb without a
# window manager, beside the Linux build's quilvar on the same server in
# turn. Prints the median time from exec to the first complete frame (the
# main screen as quilvar-shot draws it, under wine with the caption wine
# draws above it) over RUNS runs (9 by default): for the .exe with wine's
# server kept running between runs (as a desktop's is), for one start with
# no server running, and for the Linux program.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
package=$(cd "${2:-$(echo "$root"/build-windows/quilvar-*/)}" && pwd)
runs=${3:-9}
. "$root/tests/e2e/lib/xvfb.sh"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
trap '"$wineserver" -k 2>/dev/null; kill $XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT
env -u DISPLAY "$wine" wineboot -i >/dev/null 2>&1
"$wineserver" -k 2>/dev/null || true
start_xvfb 1024 768
trap '"$wineserver" -k 2>/dev/null; kill $XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
cd "$root/data"
"$build/quilvar-shot" "$work/reference" 2>/dev/null

# The .exe's first complete frame: the screen's top rows down to the foot
# of its main screen, once they show that screen.
"$wine" "$package/quilvar.exe" &
app=$!
origin=
for _ in $(seq 50); do
  import -window root "$work/screen.png" 2>/dev/null
  origin=$(python3 "$root/tests/windows/find_picture.py" "$work/screen.png" "$work/reference/principal.png") && break
  sleep 0.1
done
[[ $origin =~ ^0\ ([0-9]+)$ ]] || fail "quilvar.exe does not show the main screen"
convert "$work/screen.png" -crop "640x$((480 + ${BASH_REMATCH[1]}))+0+0" +repage "$work/exe.png"
kill $app
wait $app 2>/dev/null || true

first_frame() { "$build/bench_first_frame" "$@" | awk '{print $(NF-1)}'; }
# One start with no wine server running, then the others with one.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true
cold=$(first_frame "$work/exe.png" "$wine" "$package/quilvar.exe")
"$wineserver" -w 2>/dev/null || true
"$wineserver" -p 2>/dev/null || true
for _ in $(seq "$runs"); do
  first_frame "$work/exe.png" "$wine" "$package/quilvar.exe" >>"$work/exe"
  first_frame "$work/reference/principal.png" "$build/quilvar" >>"$work/linux"
done
median() { sort -n "$1" | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
range() { echo "min $(sort -n "$1" | head -1), max $(sort -n "$1" | tail -1)"; }
echo "quilvar.exe under wine, exec to first complete frame: median $(median "$work/exe") ms of $runs runs ($(range "$work/exe"))"
echo "quilvar.exe under wine with no wine server running: $cold ms"
echo "quilvar on Linux, in turn: median $(median "$work/linux") ms ($(range "$work/linux"))"
echo "sizes: quilvar.exe $(stat -c %s "$package/quilvar.exe") bytes, quilvar $(stat -c %s "$build/quilvar") bytes ($(strip -o "$work/stripped" "$build/quilvar" && stat -c %s "$work/stripped") stripped)"
