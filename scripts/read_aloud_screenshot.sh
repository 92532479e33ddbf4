#!/usr/bin/env bash
# Screenshot of the "读一读" check in the running program. A private PulseAudio server stands in
# for the desktop's: its microphone is the monitor of a silent sink, and espeak-ng says a word
# into that sink while the program listens, so the check hears real speech through the same
# capture path as on a desktop. Needs xvfb-run, ImageMagick's import, pulseaudio, pactl, paplay
# and espeak-ng.
#   scripts/read_aloud_screenshot.sh [build dir] [output folder]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-$here/docs/voice}
mkdir -p "$out"
if [ -z "${ZINTRA_IN_XVFB:-}" ]; then
  ZINTRA_IN_XVFB=1 exec xvfb-run -a -s '-screen 0 1600x900x24' "$0" "$build" "$out"
fi

home=$(mktemp -d)
mkdir -p "$home/Desktop" "$home/run"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run"
export PULSE_SERVER="unix:$home/pulse.sock"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  --load="module-native-protocol-unix auth-anonymous=1 socket=$home/pulse.sock" \
  --load="module-null-sink sink_name=room" 2>"$home/pulse.log" &
pulse=$!
cleanup() {
  kill "$pulse" 2>/dev/null || true
  wait "$pulse" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
[ -n "${ZINTRA_KEEP_LOGS:-}" ] && trap 'kill "$pulse" 2>/dev/null || true; echo "logs in $home"' EXIT
for _ in $(seq 1 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
pactl set-default-source room.monitor

# shot NAME WORD SPOKEN: the check on WORD while SPOKEN is said into the room.
shot() {
  local name=$1 word=$2 spoken=$3
  local log="$home/$name.log"
  espeak-ng -v cmn -s 175 -w "$home/spoken.wav" "$spoken"
  "$build/bin/zintra" --category 学习 --read-aloud "$word" 2>"$log" &
  local pid=$!
  for _ in $(seq 1 200); do
    grep -q '软件启动完成' "$log" && break
    sleep 0.05
  done
  sleep 1.5
  paplay "$home/spoken.wav"
  sleep 3
  import -window root "$out/$name.png"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$out/$name.png"
}

shot read-aloud-laoshi 老师 老师
shot read-aloud-pengyou 老师 朋友
