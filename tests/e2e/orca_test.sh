#!/usr/bin/env bash
# Debian's screen reader on the program: orca, with settings kept in memory
# and no speech synthesiser, logs what it would say. On the main screen it
# names the window and the focused button; a click on the databases
# button has it say the new screen's title and the button focused there,
# and Tab the button it moves the focus to.
set -euo pipefail
build=$1
source=$2
. "$source/tests/e2e/lib/xvfb.sh"
export LC_ALL=C.UTF-8
command -v orca >/dev/null || { echo "SKIP: orca is not installed"; exit 77; }

work=$(mktemp -d)
cp -r "$source/data" "$work/catalogue"
start_xvfb 800 600
trap 'kill $XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT

# The rest runs on a private session bus, which starts the accessibility bus.
cat >"$work/session.sh" <<'SESSION'
set -euo pipefail
build=$1 work=$2
. "$3/tests/e2e/lib/xvfb.sh"
export GSETTINGS_BACKEND=memory HOME=$work/home
mkdir -p "$HOME"
(cd "$work/catalogue" && exec "$build/quilvar") >/dev/null 2>"$work/err" &
app=$!
win=$(wait_window "Direct.*rio QUILVAR")
orca --debug-file="$work/orca.log" -u "$work/prefs" >/dev/null 2>&1 &
orca=$!
trap 'kill $app $orca 2>/dev/null || true' EXIT
# Orca writes its log through a buffer: what it said is read once it has
# ended, after the time it needs to start and to answer each step.
sleep 8
# A click on "Bases de Dados": the new screen's title, then the button that
# takes the focus there.
xdotool mousemove --window "$win" 310 22 click 1
sleep 3
# Tab, a real key event, with the pointer off the controls.
xdotool mousemove --window "$win" 630 470 key Tab
sleep 2
kill -TERM $orca
for _ in $(seq 50); do kill -0 $orca 2>/dev/null || break; sleep 0.1; done
SESSION
dbus-run-session -- bash "$work/session.sh" "$build" "$work" "$source" 2>&1 |
  grep -v -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' -e 'SpiRegistry daemon' ||
  true
said=$(grep -a "SPEECH OUTPUT" "$work/orca.log" | sed -E "s/.*SPEECH OUTPUT: '(.*)'\{.*/\1/")
for line in "Directório QUILVAR frame." "Serviços Quilvar push button." "notification Bases de Dados." \
  "Ajuda push button." "Sair push button."; do
  grep -qxF "$line" <<<"$said" || fail "orca did not say \"$line\"; it said: $said"
done
echo "PASS: orca names the focused button and says the screen's title"
