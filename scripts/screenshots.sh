#!/usr/bin/env bash
# screenshots.sh [dir]: draws the pictures a reviewer looks at (the windows with data, the
# chart after a pause, the 3-D window during playback) into dir (default build/screenshots).
# Each build/shots/shot_* program draws its own; they assert nothing and are not tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build/screenshots}")
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$root/build"
mkdir -p "$out"
export TORVIK_SCREENSHOTS=$out LC_ALL=C.UTF-8
status=0
for shot in "$root"/build/shots/shot_*; do
  [ -x "$shot" ] || continue
  name=$(basename "$shot")
  # Pictures of the 3-D window need OpenGL: a real X server; the others draw offscreen.
  if [[ $name == shot_gl_* ]]; then
    xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX" "$shot" >/dev/null || { echo "$name failed"; status=1; }
  else
    QT_QPA_PLATFORM=offscreen "$shot" >/dev/null || { echo "$name failed"; status=1; }
  fi
done
ls -1 "$out"/*.png 2>/dev/null || true
echo "Pictures in $out"
exit $status
