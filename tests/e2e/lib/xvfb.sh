# Sourced by the end-to-end tests: starts a private Xvfb and helpers to look
# at it. Usage: start_xvfb WIDTH HEIGHT; the server stops when the test exits.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

start_xvfb() {
  local width=$1 height=$2 n
  for n in $(seq 90 140); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 50); do
      if xdpyinfo -display ":$n" >/dev/null 2>&1 || xdotool getdisplaygeometry --display ":$n" >/dev/null 2>&1; then
        export DISPLAY=":$n"
        trap 'kill $XVFB_PID 2>/dev/null; wait $XVFB_PID 2>/dev/null' EXIT
        return 0
      fi
      kill -0 $XVFB_PID 2>/dev/null || break
      sleep 0.1
    done
    kill $XVFB_PID 2>/dev/null
  done
  fail "could not start Xvfb"
}

# wait_window PATTERN: the id of the first window whose whole title matches PATTERN.
wait_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [[ -n $id ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# wait_pixel X Y R,G,B: waits up to three seconds for a screen pixel to take
# that colour, since a busy machine may paint late; prints the colour it had last.
wait_pixel() {
  local got
  for _ in $(seq 30); do
    got=$(pixel "$1" "$2")
    [[ $got == "$3" ]] && break
    sleep 0.1
  done
  echo "$got"
}

# pixel X Y: the colour of a screen pixel as "r,g,b".
pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n 2p | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}
