#!/usr/bin/env bash
# Screenshots of the sheets into docs/sheets: the copybook dialog before and after 选读音
# (under a virtual display), and the first page of every sheet kind for a short poem, made by
# `zintra sheet` and turned into PNGs with pdftoppm.
#   scripts/sheet_screenshots.sh [build dir] [output folder]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-$here/docs/sheets}
mkdir -p "$out"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Desktop" "$home/pdf"
HOME="$home" XDG_CONFIG_HOME="$home/.config" \
  xvfb-run -a -s '-screen 0 1920x1080x24' "$build/bin/sheet_shots" "$out"

printf '春晓\n春眠不觉晓，处处闻啼鸟。\n夜来风雨声，花落知多少。\n' > "$home/poem.txt"
"$build/bin/zintra" sheet --list | cut -f1 | while read -r kind; do
  n=0
  "$build/bin/zintra" sheet "$kind" "$home/poem.txt" --title "春晓" --out "$home/pdf" | while read -r pdf; do
    name=$kind
    [ $n -gt 0 ] && name=$kind-answers
    pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$pdf" "$out/$name"
    echo "$out/$name.png"
    n=$((n + 1))
  done
done
"$build/bin/zintra" sheet writing "$home/poem.txt" --title "春晓 笔画" --out "$home/pdf" --strokes |
  while read -r pdf; do pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$pdf" "$out/writing-strokes"; done
