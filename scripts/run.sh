#!/usr/bin/env bash
# Builds and starts a program with the built-in device simulator.
#   scripts/run.sh             Torvik against the simulated attitude module
#   scripts/run.sh vantor      Vantor against the simulated attitude module
#   scripts/run.sh flightctl   Torvik against the simulated flight controller
#
# The simulator takes "Com 1", or the next "Com N" when another simulator (or a link of your
# own) holds it, and logs to build/bin/pellix-sim.comN.log. The program opens the port that
# OSC.ini in build/bin names; when that is another one, OSC.ini names the simulator's port for
# this run and gets your values back when the program ends (both said as they happen).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/bin"
ports="$bin/ports"
ini="$bin/OSC.ini"
default_settings="115200,n,8,1"

say() { echo "run.sh: $*"; }
fail() {
  echo "run.sh: $*" >&2
  exit 1
}

program=Torvik device=module device_name="attitude module"
case "${1:-}" in
  "") ;;
  vantor) program=Vantor ;;
  flightctl) device=flightctl device_name="flight controller" ;;
  -h | --help)
    sed -n '2,10s/^# \{0,1\}//p' "$0"
    exit 0
    ;;
  *)
    echo "run.sh: unknown argument '$1'; use vantor, flightctl or nothing (--help)." >&2
    exit 2
    ;;
esac

# Qt aborts with a page of text when it finds no display; say it in one line, before a build.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  fail "no display (DISPLAY and WAYLAND_DISPLAY are unset): run it as 'xvfb-run -a scripts/run.sh${1:+ $1}'," \
    "or look at it with 'QT_QPA_PLATFORM=vnc scripts/run.sh${1:+ $1}' and a VNC viewer on localhost:5900."
fi

"$root/scripts/deps.sh"
if [ -f "$root/build/build.ninja" ]; then
  say "building build/ (only what changed) ..."
else
  say "first build of build/: a few minutes, more on a busy machine; progress below."
fi
# Ninja shows its progress as [percent done/total] steps.
NINJA_STATUS=${NINJA_STATUS:-"[%p %f/%t] "} "$root/scripts/build.sh" "$root/build"

if [ ! -x "$bin/$program" ]; then
  fail "$program is not part of this build yet."
fi
if [ ! -x "$bin/pellix-sim" ]; then
  fail "build/bin/pellix-sim is missing: the build did not make the simulator."
fi

# --- OSC.ini: ini_edit, ini_write, ini_put_back, valid_settings, ini_opens.
# shellcheck source=scripts/osc_ini.sh
. "$root/scripts/osc_ini.sh"

# --- The simulator's port. ports/comN is free when nothing is there, or when it is a link a
# simulator left when it died (its terminal is gone). A live simulator's link, or anything a
# user put there (a link pinned to a real adapter), is never taken over.
port_free() {
  local link="$ports/com$1" target
  [ -e "$link" ] || [ -L "$link" ] || return 0
  [ -L "$link" ] || return 1
  target=$(readlink "$link")
  [[ $target == /dev/pts/* ]] && [ ! -e "$target" ]
}

mkdir -p "$ports"
# Two runs started together must not pick the same port.
exec 9<"$ports"
flock 9
n=""
for candidate in $(seq 1 16); do
  if port_free "$candidate"; then
    n=$candidate
    break
  fi
done
[ -n "$n" ] || fail "Com 1 to Com 16 are all taken (build/bin/ports/com1..com16 are held by" \
  "running simulators or are links of yours); end a simulator first."

log="$bin/pellix-sim.com$n.log"
sim_pid=""
ini_existed=false ini_changed=false old_port="" old_settings="" set_settings=false
cleanup() {
  if [ -n "$sim_pid" ]; then
    kill "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
  fi
  $ini_changed || return 0
  local now
  now=$(ini_edit get Port)
  if [ "$now" != "$n" ]; then
    say "OSC.ini's Port was changed during the run (now '$now'): left as it is."
    return 0
  fi
  ini_put_back Port "$old_port"
  if $set_settings && [ "$(ini_edit get Settings)" = "$default_settings" ]; then
    ini_put_back Settings "$old_settings"
  fi
  # A file that only this run wrote goes again.
  if ! $ini_existed && [ -z "$(LC_ALL=C tr -d ' \t\r\n' <"$ini" | sed 's/^\[COM\]$//I')" ]; then
    rm -f "$ini"
    say "build/bin/OSC.ini removed again."
  else
    say "OSC.ini's Port is back to ${old_port:-(none: Com 1)}."
  fi
}
trap cleanup EXIT

"$bin/pellix-sim" "$device" --port "$n" >"$log" 2>&1 9<&- &
sim_pid=$!
# Its first line is the terminal's path, printed once ports/comN links to it.
linked=false
for _ in $(seq 300); do
  slave=$(head -n 1 "$log" 2>/dev/null || true)
  if [[ $slave == /dev/* ]] && [ "$(readlink "$ports/com$n" 2>/dev/null)" = "$slave" ]; then
    linked=true
    break
  fi
  if ! kill -0 "$sim_pid" 2>/dev/null; then
    sim_pid=""
    fail "pellix-sim ended at once: $(tr '\n' ' ' <"$log")"
  fi
  sleep 0.1
done
$linked || fail "pellix-sim made no build/bin/ports/com$n in 30 s; its log: build/bin/pellix-sim.com$n.log"
exec 9<&-
where="Com $n"
[ "$n" -eq 2 ] && where="Com 2 (Com 1 is taken)"
[ "$n" -gt 2 ] && where="Com $n (Com 1 to Com $((n - 1)) are taken)"
say "pellix-sim plays the $device_name on $where; its log: build/bin/pellix-sim.com$n.log"

# --- The program opens the simulator's port.
[ -f "$ini" ] && ini_existed=true
old_port=$(ini_edit get Port)
old_settings=$(ini_edit get Settings)
opens=$(ini_opens "$old_port" "$old_settings")
if [ "$opens" != "$n" ]; then
  ini_changed=true
  $ini_existed || : >"$ini"
  ini_write set Port "$n"
  told="Port=$n"
  if ! valid_settings "$old_settings"; then
    # Without a usable Settings the program takes Com 1 whatever Port says.
    ini_write set Settings "$default_settings"
    set_settings=true
    told+=", Settings=$default_settings"
  fi
  if $ini_existed; then
    say "build/bin/OSC.ini had $program open Com $opens; set $told for this run (your values come back when $program ends)."
  else
    say "wrote build/bin/OSC.ini with $told for this run (removed when $program ends)."
  fi
fi

"$bin/$program"
