#!/usr/bin/env bash
# Screenshots of the character exercises and the handwriting pad under a virtual display, over the
# reference data in the build's program folder.
#   scripts/exercise_screenshots.sh [build dir] [output folder]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-$here/docs/exercises}
mkdir -p "$out"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Desktop"
HOME="$home" XDG_CONFIG_HOME="$home/.config" \
  xvfb-run -a -s '-screen 0 1920x1080x24' "$build/bin/exercise_shots" "$out"
