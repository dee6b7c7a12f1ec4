#!/usr/bin/env bash
# quilvar under a window manager (openbox) at scales 1, 2 and 3: it starts
# maximised, can be restored, resized and maximised again, its layout stays
# at the top left at the largest whole scale that fits and nothing outside
# it is black; the exit question is a fixed-size dialog of the main window
# that cannot be maximised, whose minimising leaves the program usable; the
# main window leaves its placement to the window manager and does not bypass
# the compositor; the icon comes at four sizes and the caption is readable in
# every title property.
set -euo pipefail
build=$1
source=$2
. "$source/tests/e2e/lib/xvfb.sh"
export LC_ALL=C.UTF-8
command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 77; }

work=$(mktemp -d)
cp -r "$source/data" "$work/catalogue"
APP= WM=

# The size of a window's client area as "WxH".
size_of() {
  xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}
maximized() {
  xprop -id "$1" _NET_WM_STATE | grep -q '_NET_WM_STATE_MAXIMIZED_VERT.*_NET_WM_STATE_MAXIMIZED_HORZ'
}
# wait_size WINDOW WxH: up to three seconds for the client area to take that size.
wait_size() {
  for _ in $(seq 30); do
    [[ $(size_of "$1") == "$2" ]] && return 0
    sleep 0.1
  done
  return 1
}

# check_frame WINDOW STEP [SCALE]: the frame's pixels at the largest whole scale at
# which the 640 x 480 layout fits the window, and only the background right
# of and below the layout.
check_frame() {
  local win=$1 step=$2 size w h k x y want got
  sleep 0.5
  size=$(size_of "$win")
  w=${size%x*} h=${size#*x}
  k=$((w / 640 < h / 480 ? w / 640 : h / 480))
  ((k >= 1)) || k=1
  [[ -z ${3:-} || $3 == "$k" ]] || fail "$step: the window is $size, too small for scale $3"
  import -window "$win" "$work/shot.png"
  # x y colour: the band, the line under it, the frame's white and grey edges.
  while read -r x y want; do
    got=$(convert "$work/shot.png" -crop "1x1+$((x * k + k / 2))+$((y * k + k / 2))" -depth 8 txt:- |
      sed -n 2p | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/')
    [[ $got == "$want" ]] || { cp "$work/shot.png" /tmp/h15/failshot.png; fail "scale $k, $step: pixel $x,$y is $got, expected $want"; }
  done <<'PIXELS'
5 20 128,128,128
5 43 0,0,0
10 200 255,255,255
11 200 128,128,128
200 307 255,255,255
PIXELS
  if ((w > 640 * k)); then
    got=$(convert "$work/shot.png" -crop "$((w - 640 * k))x$((h - 44 * k))+$((640 * k))+$((44 * k))" \
      -depth 8 -unique-colors txt:- | tail -n +2 | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/' | sort -u | tr '\n' ' ')
    [[ $got == "192,192,192 " ]] || fail "scale $k, $step ($size): right of the layout: $got"
  fi
  if ((h > 480 * k)); then
    got=$(convert "$work/shot.png" -crop "${w}x$((h - 480 * k))+0+$((480 * k))" \
      -depth 8 -unique-colors txt:- | tail -n +2 | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/' | sort -u | tr '\n' ' ')
    [[ $got == "192,192,192 " ]] || fail "scale $k, $step ($size): below the layout: $got"
  fi
}

# One display per scale, each with room for a maximised window at that scale.
for k in 1 2 3; do
  start_xvfb $((640 * k + 100)) $((480 * k + 100))
  # After start_xvfb, which sets a trap of its own.
  trap 'kill $APP $WM $XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT
  openbox >/dev/null 2>&1 &
  WM=$!
  sleep 1
  (cd "$work/catalogue" && exec "$build/quilvar") 2>"$work/err" &
  APP=$!
  win=$(wait_window "Directório QUILVAR") || fail "scale $k: the main window did not open"
  sleep 0.5
  maximized "$win" || fail "scale $k: the window did not start maximised"
  check_frame "$win" "maximised at start" "$k"

  maxsize=$(size_of "$win")
  "$build/tests/wm_request" restore "$win"
  sleep 1
  maximized "$win" && fail "scale $k: the window maximised itself again after a restore"
  [[ $(size_of "$win") != "$maxsize" ]] || fail "scale $k: the restored window kept the maximised size"
  check_frame "$win" "restored to three quarters of the screen"

  # A size at this scale with part of a pixel left over at the right and the
  # bottom.
  odd="$((640 * k + 2 * k + k - 1))x$((480 * k + 3 * k + k - 1))"
  xdotool windowsize "$win" "${odd%x*}" "${odd#*x}"
  wait_size "$win" "$odd" || fail "scale $k: the window did not take the size $odd"
  check_frame "$win" "resized to $odd" "$k"

  "$build/tests/wm_request" maximize "$win"
  sleep 1
  maximized "$win" || fail "scale $k: the window could not be maximised again"
  [[ $(size_of "$win") == "$maxsize" ]] || fail "scale $k: maximised again at $(size_of "$win"), not $maxsize"
  check_frame "$win" "maximised again" "$k"

  if ((k == 2)); then
    # Read whole first: grep -q would end the pipe early.
    icons=$(xprop -len 1000000 -id "$win" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)')
    for size in 32 64 128 256; do
      [[ $icons == *"Icon ($size x $size)"* ]] || fail "no $size x $size icon"
    done
    # The window manager places the window, and may compose it.
    # The first word of the size hints holds their flags; USPosition is bit 0.
    hint_flags=$(xprop -id "$win" -f WM_NORMAL_HINTS 32i '$0\n' WM_NORMAL_HINTS | sed 's/^[^)]*)//')
    if ((hint_flags & 1)); then
      fail "the window claims a position of the user's: $(xprop -id "$win" WM_NORMAL_HINTS)"
    fi
    xprop -id "$win" _NET_WM_BYPASS_COMPOSITOR | grep -q 'not found\|no such atom' ||
      fail "the window asks to bypass the compositor"
    for property in WM_NAME WM_ICON_NAME _NET_WM_NAME _NET_WM_ICON_NAME; do
      xprop -id "$win" "$property" | grep -q '= "Directório QUILVAR"' ||
        fail "$property reads $(xprop -id "$win" "$property")"
    done
    # The exit question: a dialog of the main window that cannot be
    # maximised or resized.
    xdotool mousemove --window "$win" $((595 * k)) $((20 * k)) click 1
    box=$(wait_window "Quilvar") || fail "the exit question did not appear"
    sleep 0.5
    xprop -id "$box" _NET_WM_WINDOW_TYPE | grep -q '_NET_WM_WINDOW_TYPE_DIALOG' || fail "the box is no dialog"
    xprop -id "$box" _NET_WM_STATE | grep -q '_NET_WM_STATE_MODAL' || fail "the box is not modal"
    xprop -id "$box" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$win")" || fail "the box is not the window's"
    actions=$(xprop -id "$box" _NET_WM_ALLOWED_ACTIONS)
    [[ $actions != *MAXIMIZE* && $actions != *RESIZE* ]] || fail "the box may be maximised or resized: $actions"
    # Motif hints: functions, then decorations, say move and close only,
    # with a border, a title and a window menu.
    xprop -id "$box" _MOTIF_WM_HINTS | grep -q '= 0x3, 0x24, 0x1a,' ||
      fail "the box offers minimise or maximise: $(xprop -id "$box" _MOTIF_WM_HINTS)"
    boxsize=$(size_of "$box")
    "$build/tests/wm_request" maximize "$box"
    sleep 0.5
    [[ $(size_of "$box") == "$boxsize" ]] || fail "the box was maximised to $(size_of "$box")"
    xdotool key Return
  else
    xdotool mousemove --window "$win" $((595 * k)) $((20 * k)) click 1
    box=$(wait_window "Quilvar") || fail "scale $k: the exit question did not appear"
    sleep 0.3
    if ((k == 1)); then
      # The window manager may still minimise the box, and its owner with
      # it; bringing the owner back brings the box back, which answers.
      "$build/tests/wm_request" minimize "$box"
      sleep 0.5
      xdotool windowactivate "$win" 2>/dev/null || true
      for _ in $(seq 30); do
        xwininfo -id "$box" | grep -q 'IsViewable' && xwininfo -id "$win" | grep -q 'IsViewable' && break
        sleep 0.1
      done
      xwininfo -id "$box" | grep -q 'IsViewable' || fail "the box did not come back with its owner"
      xwininfo -id "$win" | grep -q 'IsViewable' || fail "the owner did not come back with the box"
      sleep 0.3
    fi
    xdotool key Return
  fi
  code=0
  wait $APP || code=$?
  [[ $code == 0 ]] || fail "scale $k: ended with $code ($(cat "$work/err"))"
  ! grep -q "X Error of failed request\|^quilvar: X error" "$work/err" || fail "scale $k: $(cat "$work/err")"
  kill $WM $XVFB_PID 2>/dev/null || true
  wait $WM $XVFB_PID 2>/dev/null || true
done
echo "ok"
