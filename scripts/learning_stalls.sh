#!/usr/bin/env bash
# Checks that the learning panes keep the user-interface thread free: the program auto-plays a
# text in the learning pane, then shows it as character cards, while a 5 ms timer notes every
# gap in the event loop (pictures, pages, movies, speech and sounds all run meanwhile). Prints
# the longest gap of each run and fails when one is over 50 ms. Needs xvfb-run and the full
# reference data in the build's AppData.
#   scripts/learning_stalls.sh [build dir] [seconds per run] [text]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
seconds=${2:-20}
text=${3:-春眠不觉晓处处闻啼鸟好学}
if [ -z "${ZINTRA_IN_XVFB:-}" ]; then
  ZINTRA_IN_XVFB=1 exec xvfb-run -a -s '-screen 0 1920x1080x24' "$0" "$build" "$seconds" "$text"
fi

# Without a GL-capable display the web views of the panes leave the window black: Qt Quick draws
# in software here.
export QT_QUICK_BACKEND=software
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Desktop"
status=0
for pane in --learn --cards; do
  log="$home/zintra$pane.log"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" timeout $((seconds + 60)) \
    "$build/bin/zintra" "$pane" "$text" --watch-stalls "$seconds" 2>"$log" || true
  result=$(grep 'longest stall' "$log" || true)
  if [ -z "$result" ]; then
    cat "$log" >&2
    echo "learning_stalls: no result for $pane" >&2
    exit 1
  fi
  grep 'stall of' "$log" || true
  echo "$pane: ${result#zintra: }"
  longest=$(sed -n 's/.*longest stall \([0-9-]*\) ms.*/\1/p' <<<"$result")
  [ "$longest" -gt 50 ] && status=1
done
exit $status
