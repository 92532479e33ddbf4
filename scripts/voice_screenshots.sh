#!/usr/bin/env bash
# Screenshots of the sound-and-speech windows under a virtual display: the dictionary window on
# a local English entry and on a local Chinese entry, and the voice pane during dictation.
# Needs xvfb-run, ImageMagick's import and the reference data in the build's AppData.
#   scripts/voice_screenshots.sh [build dir] [output folder]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-$here/docs/voice}
mkdir -p "$out"
if [ -z "${ZINTRA_IN_XVFB:-}" ]; then
  ZINTRA_IN_XVFB=1 exec xvfb-run -a -s '-screen 0 1920x1080x24' "$0" "$build" "$out"
fi

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Desktop"

# shot NAME DELAY ARGS...: starts the program, waits for the start-up notice and DELAY seconds,
# shoots, ends it.
shot() {
  local name=$1 delay=$2
  shift 2
  local log="$home/$name.log"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" "$build/bin/zintra" "$@" 2>"$log" &
  local pid=$!
  for _ in $(seq 1 300); do
    grep -q '软件启动完成' "$log" && break
    sleep 0.05
  done
  sleep "$delay"
  import -window root "$out/$name.png"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$out/$name.png"
}

shot dictionary-english 3 --lookup studies
shot dictionary-chinese 3 --lookup 朋友
printf '我们是好朋友。\nwǒ men shì hǎo péng yǒu\n今天天气很好，我们一起去公园。\n小鸟在树上唱歌。\n' >"$home/text.txt"
shot voice-dictation 2.6 --dictate "$home/text.txt"
