#!/usr/bin/env bash
# Screenshots of the dictionary window on three words (a character, a phrase, an idiom) in the
# default language of the explanations, on the phrase in the other two, and of the ribbon's
# 释义语言, under a virtual display. Needs xvfb-run and ImageMagick's import.
#   scripts/explanation_screenshots.sh [build dir] [output folder]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-$here/docs/explanations}
mkdir -p "$out"
if [ -z "${ZINTRA_IN_XVFB:-}" ]; then
  ZINTRA_IN_XVFB=1 exec xvfb-run -a -s '-screen 0 1920x1080x24' "$0" "$build" "$out"
fi

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Desktop" "$home/.config/Zintra"

# shot NAME OPTION VALUE [LANGUAGE]: starts the program with the option (--lookup WORD or
# --category NAME), waits for the start-up notice and the page, shoots, ends it.
shot() {
  local name=$1 option=$2 value=$3 language=${4:-}
  local log="$home/$name.log"
  rm -f "$home/.config/Zintra/Zintra.conf"
  [ -n "$language" ] && printf '[General]\nExplanationLanguage=%s\n' "$language" >"$home/.config/Zintra/Zintra.conf"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" "$build/bin/zintra" "$option" "$value" 2>"$log" &
  local pid=$!
  for _ in $(seq 1 300); do
    grep -q '软件启动完成' "$log" && break
    sleep 0.05
  done
  # The dictionary's web view is made on first use: give it time to start and draw the page.
  sleep "${ZINTRA_SHOT_DELAY:-4}"
  import -window root "$out/$name.png"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$out/$name.png"
}

shot hao --lookup 好
shot yinhang --lookup 银行
shot huashetianzu --lookup 画蛇添足
shot yinhang-english --lookup 银行 English
shot yinhang-both --lookup 银行 中英
# The ribbon's choice, showing the stored English.
shot ribbon-config --category 配置 English
