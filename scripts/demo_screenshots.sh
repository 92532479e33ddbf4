#!/usr/bin/env bash
# Screenshots of the stroke-order demonstration under a virtual display: the program starts,
# demonstrates one character ("演示" on it) and saves the screen itself at three moments (grey
# character, half the strokes drawn, all drawn), so no moment is missed however busy the machine.
# Needs xvfb-run and the full reference data in the build's AppData
# (build/bin/databuild --out build/bin/AppData --profile full).
#   scripts/demo_screenshots.sh [build dir] [output folder] [character] [file prefix]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-$here/docs/demo}
character=${3:-我}
prefix=${4:-wo}
mkdir -p "$out"
if [ -z "${ZINTRA_IN_XVFB:-}" ]; then
  ZINTRA_IN_XVFB=1 exec xvfb-run -a -s '-screen 0 1920x1080x24' "$0" "$build" "$out" "$character" "$prefix"
fi

home=$(mktemp -d)
shots=$(mktemp -d)
trap 'rm -rf "$home" "$shots"' EXIT
mkdir -p "$home/Desktop"
log="$home/zintra.log"
HOME="$home" XDG_CONFIG_HOME="$home/.config" "$build/bin/zintra" --demonstrate "$character" --snapshots "$shots" 2>"$log" &
pid=$!
for _ in $(seq 1 600); do
  grep -q 'snapshots done' "$log" && break
  sleep 0.05
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
if ! grep -q 'snapshots done' "$log"; then
  cat "$log" >&2
  echo "demo_screenshots: the demonstration did not complete" >&2
  exit 1
fi
for f in "$shots"/demo-*.png; do
  name=$(basename "$f")
  cp "$f" "$out/$prefix-${name#demo-}"
  echo "$out/$prefix-${name#demo-}"
done
