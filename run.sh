#!/usr/bin/env bash
# Sets everything up, builds the reference data when it is missing, and starts the program.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/setup.sh"
build=${ZINTRA_BUILD_DIR:-$here/build}
if [ -x "$build/bin/databuild" ]; then
  "$build/bin/databuild" --out "$build/bin/AppData" --profile full
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<MSG
run.sh: there is no display to show the window on.
Start it on a desktop session, or under a virtual display:
  xvfb-run -a -s '-screen 0 1920x1080x24' $build/bin/zintra
MSG
  exit 2
fi
exec "$build/bin/zintra" "$@"
