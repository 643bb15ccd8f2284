#!/usr/bin/env bash
# Vantor's share of a core while connected to the simulated module sending both frames at
# 200 Hz (400 frames a second), in a fresh program directory. The connect button is clicked
# with xdotool as a user would; the CPU time is read from /proc over SECONDS (default 30).
# Run under an X server:
#   xvfb-run -a bench/vantor_cpu.sh [seconds]
# BIN_DIR names the directory of the Vantor and pellix-sim to measure (default build/bin).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
bin=${BIN_DIR:-$root/build/bin}
dir=$(mktemp -d /tmp/vantor-cpu.XXXXXX)
cp "$bin/Vantor" "$dir/"
"$bin/pellix-sim" module --dir "$dir" --port 1 --rate 200 >"$dir/sim.log" 2>&1 &
sim=$!
trap 'kill $sim ${pid:-} 2>/dev/null || true; rm -rf "$dir"' EXIT
for _ in $(seq 100); do [ -e "$dir/ports/com1" ] && break; sleep 0.1; done
"$dir/Vantor" >"$dir/vantor.log" 2>&1 &
pid=$!
wid=""
for _ in $(seq 100); do
  wid=$(xdotool search --name "Pellix PRO" 2>/dev/null | head -n 1) && [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "Vantor's window did not appear"; exit 1; }
sleep 1
# "连接" (Command1), in the window's own coordinates.
xdotool mousemove --window "$wid" 650 390 click 1
sleep 3
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks) s0=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks) s1=$(date +%s.%N)
rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
python3 -c "print('Vantor over %.0f s at 200 Hz x 2 frames: %.1f %% of one core; resident %.1f MB'
             % ($s1 - $s0, 100 * ($t1 - $t0) / $hz / ($s1 - $s0), $rss / 1024))"
