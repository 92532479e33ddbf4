#!/usr/bin/env bash
# Screenshots of the test pane under a virtual display over the reference data in the build's
# program folder (one question of each kind, an answered paper with its score), and the first
# page of each printable document of a paper made on the command line.
#   scripts/paper_screenshots.sh [build dir] [output folder]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-$here/docs/papers}
mkdir -p "$out"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Desktop"
HOME="$home" XDG_CONFIG_HOME="$home/.config" QTWEBENGINE_DISABLE_SANDBOX=1 \
  xvfb-run -a -s '-screen 0 1920x1080x24' "$build/bin/paper_shots" "$out"
printf '春天来了，小草绿了，花儿红了。我们好好学习，天天向上。\n' >"$home/text.txt"
"$build/bin/zintra" paper "$home/text.txt" --kinds 1,2,3,4,5,6,7,8 --count 20 --out "$home/paper" >/dev/null
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$home/paper/questions.pdf" "$out/questions-pdf"
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$home/paper/answers.pdf" "$out/answers-pdf"
