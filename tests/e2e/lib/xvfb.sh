# Sourced by the end-to-end tests: starts a private Xvfb and helpers to look
# at it. Usage: start_xvfb WIDTH HEIGHT; the server stops when the test exits.

# A failure while the test's X server had already ended says so, with the
# server's own last words.
fail() {
  echo "FAIL: $*" >&2
  if [[ -n ${XVFB_PID:-} ]] && ! kill -0 "$XVFB_PID" 2>/dev/null; then
    echo "The X server had ended. It said: $(cat <&"$XVFB_LOG")" >&2
  fi
  exit 1
}

# The server picks a free display itself and writes its number to a pipe once
# it accepts clients, so tests run side by side never share one. A server that
# cannot start fails the test with its own message.
start_xvfb() {
  local width=$1 height=$2 dir display=
  dir=$(mktemp -d)
  mkfifo "$dir/display"
  # The server's log stays readable here after the folder is gone.
  : >"$dir/log"
  exec {XVFB_LOG}<"$dir/log"
  # Without -noreset the server resets whenever its last client leaves, as a
  # test's short xdotool calls do, and turns away a client that comes then.
  Xvfb -displayfd 3 -noreset -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$dir/display" >/dev/null 2>>"$dir/log" &
  XVFB_PID=$!
  # The read ends early when the server exits, since that closes the pipe.
  read -r -t 30 display <"$dir/display" || true
  rm -rf "$dir"
  if [[ ! $display =~ ^[0-9]+$ ]]; then
    kill $XVFB_PID 2>/dev/null || true
    wait $XVFB_PID 2>/dev/null || true
    XVFB_PID=
    fail "Xvfb did not start: $(cat <&"$XVFB_LOG")"
  fi
  export DISPLAY=":$display"
  trap 'kill $XVFB_PID 2>/dev/null; wait $XVFB_PID 2>/dev/null' EXIT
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
