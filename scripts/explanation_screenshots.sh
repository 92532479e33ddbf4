#!/usr/bin/env bash
# Screenshots of the dictionary window on three words (a character, a phrase, an idiom) in the
# default language of the explanations, and on the phrase in the other two, under a virtual
# display. Needs xvfb-run and ImageMagick's import.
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

# shot NAME WORD [LANGUAGE]: starts the program on the word, waits for the start-up notice and
# the page, shoots, ends it.
shot() {
  local name=$1 word=$2 language=${3:-}
  local log="$home/$name.log"
  rm -f "$home/.config/Zintra/Zintra.conf"
  [ -n "$language" ] && printf '[General]\nExplanationLanguage=%s\n' "$language" >"$home/.config/Zintra/Zintra.conf"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" "$build/bin/zintra" --lookup "$word" 2>"$log" &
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

shot hao 好
shot yinhang 银行
shot huashetianzu 画蛇添足
shot yinhang-english 银行 English
shot yinhang-both 银行 中英
