#!/usr/bin/env bash
# Screenshots of the Chinese file dialog and of Help.pdf inside the program, under a virtual
# display, with the reference data in the build's program folder.
#   scripts/newcomer_screenshots.sh [build dir] [output folder]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-$here/docs/newcomer}
mkdir -p "$out"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME="$home" XDG_CONFIG_HOME="$home/.config" QTWEBENGINE_DISABLE_SANDBOX=1 \
  xvfb-run -a -s '-screen 0 1920x1080x24' "$build/bin/newcomer_shots" "$out"
