#!/usr/bin/env bash
# A screen reader's view over AT-SPI: under a private session bus (which
# starts the accessibility bus and its registry on demand), the reader client
# of atspi/reader.py walks every screen, presses keys and checks the events.
set -euo pipefail
build=$1
source=$2
. "$source/tests/e2e/lib/xvfb.sh"
export LC_ALL=C.UTF-8

work=$(mktemp -d)
cp -r "$source/data" "$work/catalogue"
start_xvfb 800 600
trap 'kill $XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT
dbus-run-session -- /usr/bin/python3 "$source/tests/e2e/atspi/reader.py" "$build/quilvar" "$work/catalogue" \
  2> >(grep -v -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' -e 'SpiRegistry daemon' >&2) ||
  fail "the reader's checks failed"
echo "PASS: accessibility over AT-SPI"
