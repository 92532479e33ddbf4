#!/usr/bin/env bash
# Screenshots of the learning panes under a virtual display: the learning pane on a character
# the moment half of its strokes are painted, with its relation page, and the card pane on a
# character. The program saves the screen itself at those moments. Needs xvfb-run and the full
# reference data in the build's AppData.
#   scripts/learning_screenshots.sh [build dir] [output folder] [learning character] [card character]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-$here/docs/learning}
learn=${3:-好}
card=${4:-春}
mkdir -p "$out"
if [ -z "${ZINTRA_IN_XVFB:-}" ]; then
  ZINTRA_IN_XVFB=1 exec xvfb-run -a -s '-screen 0 1920x1080x24' "$0" "$build" "$out" "$learn" "$card"
fi

# Without a GL-capable display the web views of the panes leave the window black: Qt Quick draws
# in software here.
export QT_QUICK_BACKEND=software
home=$(mktemp -d)
shots=$(mktemp -d)
trap 'rm -rf "$home" "$shots"' EXIT
mkdir -p "$home/Desktop"

# run OPTION TEXT: starts the program on the pane, waits for its pictures, ends it.
run() {
  local log="$home/zintra.log"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" "$build/bin/zintra" "$1" "$2" --snapshots "$shots" 2>"$log" &
  local pid=$!
  for _ in $(seq 1 900); do
    grep -q 'snapshots done' "$log" && break
    sleep 0.05
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if ! grep -q 'snapshots done' "$log"; then
    cat "$log" >&2
    echo "learning_screenshots: no snapshot for $1 $2" >&2
    exit 1
  fi
}

run --learn "$learn"
run --cards "$card"
cp "$shots/learning.png" "$out/learning-$learn.png"
cp "$shots/learning-relations.png" "$out/learning-$learn-relations.png"
cp "$shots/cards.png" "$out/cards-$card.png"
ls "$out"/learning-"$learn"*.png "$out/cards-$card.png"
