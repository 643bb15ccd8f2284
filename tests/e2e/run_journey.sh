#!/usr/bin/env bash
# run_journey.sh <Torvik> <pellix-sim> <journey>: one user journey in a fresh program
# directory of its own (a copy of the program, its OSC.ini and ports/), on an X server and a
# private D-Bus session with the accessibility bus of its own.
#
# A journey that cannot run (no X server, no AT-SPI) is skipped (exit 77) on a developer's
# machine; under CI=true it fails, so a CI run never passes without its journeys.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1 sim=$2 journey=$3

cannot_run() {
  if [ "${CI:-}" = true ]; then
    echo "journey $journey cannot run: $1 (CI=true: a journey that cannot run fails)"
    exit 1
  fi
  echo "journey $journey skipped: $1"
  exit 77
}
command -v Xvfb >/dev/null || [ -n "${DISPLAY:-}" ] ||
  cannot_run "no X server (install xvfb, or run the suite under xvfb-run)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || cannot_run "python3-pyatspi is missing"
[ -x /usr/libexec/at-spi-bus-launcher ] || cannot_run "at-spi2-core is missing"
command -v dbus-run-session >/dev/null || cannot_run "dbus-run-session is missing"

work=$(mktemp -d /tmp/torvik-e2e.XXXXXX)
xvfb_pid=""
cleanup() {
  # Gone before the next journey's server looks for a free display.
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  [ -n "${KEEP_E2E:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

# An X server of its own: Xvfb picks a free display number itself and writes it once it
# accepts clients. Display numbers chosen by looking for a free one (xvfb-run -a) collide
# when several test runs start at once, and the program then cannot connect. -noreset: the
# accessibility bus launcher connects and leaves first, and a server that resets when its
# last client leaves refuses the program that connects in that moment.
if command -v Xvfb >/dev/null; then
  Xvfb -displayfd 3 -screen 0 1280x1024x24 +extension GLX -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 300); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$work/display" ] || { echo "journey $journey: Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
  export DISPLAY=":$(head -n 1 "$work/display")"
  unset XAUTHORITY
fi

cp "$program" "$work/"
dbus-run-session -- /usr/bin/python3 "$here/journeys.py" \
  --program "$work/$(basename "$program")" --sim "$sim" --dir "$work" "$journey"
