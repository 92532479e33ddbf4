#!/usr/bin/env bash
# Screenshots of the four games, each in play and at its end, under a virtual display.
#   scripts/game_screenshots.sh [build dir] [output folder]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-$here/docs/games}
mkdir -p "$out"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Desktop"
HOME="$home" XDG_CONFIG_HOME="$home/.config" QTWEBENGINE_DISABLE_SANDBOX=1 QT_QUICK_BACKEND=software \
  xvfb-run -a -s '-screen 0 1600x900x24' "$build/bin/game_shots" "$out"
