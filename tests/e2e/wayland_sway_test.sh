#!/usr/bin/env bash
# The program on a second Wayland compositor, sway with its headless
# backend, DISPLAY unset, used from the keyboard alone (the headless backend
# has no pointer; wtype types through a virtual keyboard): the exit
# question, answered No, six times in a row, each time with the keyboard,
# which the main window takes back after each.
# Sway refuses to run as root: as root it runs as nobody.
set -euo pipefail
build=$1
source=$2
export LC_ALL=C.UTF-8
for tool in sway swaymsg wtype jq; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

unset DISPLAY WAYLAND_DISPLAY
work=$(mktemp -d)
chmod 755 "$work"
cp -r "$source/data" "$work/catalogue"
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
printf 'output HEADLESS-1 resolution 1024x768\n' >"$work/config"
as=()
if ((EUID == 0)); then
  chown nobody "$XDG_RUNTIME_DIR"
  as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
SWAY= APP=
trap 'kill $APP $SWAY 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  echo "sway said: $(tail -n 3 "$work/sway.log")" >&2
  exit 1
}
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman HOME=$work "${as[@]}" \
  sway -c "$work/config" >"$work/sway.log" 2>&1 &
SWAY=$!
for _ in $(seq 50); do
  WAYLAND_DISPLAY=$(cd "$XDG_RUNTIME_DIR" && ls wayland-* 2>/dev/null | grep -v lock | head -n 1) || true
  SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.* 2>/dev/null | head -n 1) || true
  [[ -n $WAYLAND_DISPLAY && -n $SWAYSOCK ]] && break
  sleep 0.1
done
[[ -n $WAYLAND_DISPLAY && -n $SWAYSOCK ]] || fail "sway did not start"
export WAYLAND_DISPLAY SWAYSOCK

# The titles of the program's windows with the keyboard, as they come, once
# each, while wtype types KEYS... (each key after a pause, so that every
# window has opened or closed before the next).
typed() {
  local keys=() key
  for key in "$@"; do keys+=(-s 400 -k "$key"); done
  wtype -s 800 "${keys[@]}" -s 800 &
  local typing=$!
  : >"$work/seen"
  while kill -0 $typing 2>/dev/null; do
    swaymsg -t get_tree | jq -r --argjson pid $APP \
      '.. | objects | select(.pid? == $pid and .focused == true) | .name' >>"$work/seen"
    sleep 0.1
  done
  wait $typing
  uniq "$work/seen" | paste -sd '|'
}

start() {
  local last=
  (cd "$work/catalogue" && exec "$build/quilvar") 2>"$work/err" &
  APP=$!
  for _ in $(seq 50); do
    # Shown and at rest: the same place and size twice.
    local now
    now=$(swaymsg -t get_tree | jq -c --argjson pid $APP '.. | objects | select(.pid? == $pid) | [.name, .rect]')
    [[ $now == '["Directório QUILVAR",'* && $now == "${last:-}" ]] && return 0
    last=$now
    sleep 0.3
  done
  fail "the main window did not open: $(cat "$work/err")"
}

stop() {
  kill $APP
  wait $APP 2>/dev/null || true
  APP=
}

main="Directório QUILVAR"
# The exit question, from the services button that has the focus at the
# start, then from the main window, to which the keyboard comes back.
start
keys=(Tab Tab Tab Tab space n)
for _ in 1 2 3 4 5; do keys+=(Tab Tab Tab Tab Tab space n); done
expected="$main$(printf '|Quilvar|%s' "$main" "$main" "$main" "$main" "$main" "$main")"
seen=$(typed "${keys[@]}")
[[ $seen == "$expected" ]] || fail "the exit question six times: the keyboard went to $seen"
stop
echo "ok"
