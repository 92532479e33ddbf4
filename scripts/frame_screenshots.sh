#!/usr/bin/env bash
# Screenshots of the main window under a virtual display: the started window, then one per
# ribbon category. Needs xvfb-run and ImageMagick's import.
#   scripts/frame_screenshots.sh [build dir] [output folder]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-$here/docs/frame}
mkdir -p "$out"
if [ -z "${ZINTRA_IN_XVFB:-}" ]; then
  ZINTRA_IN_XVFB=1 exec xvfb-run -a -s '-screen 0 1920x1080x24' "$0" "$build" "$out"
fi

# Without a GL-capable display the web views of the panes leave the window black: Qt Quick draws
# in software here.
export QT_QUICK_BACKEND=software
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Desktop"

# shot NAME [CATEGORY]: starts the program, waits for the start-up notice, shoots, ends it.
shot() {
  local name=$1 category=${2:-}
  local log="$home/$name.log"
  local args=()
  [ -n "$category" ] && args=(--category "$category")
  HOME="$home" XDG_CONFIG_HOME="$home/.config" "$build/bin/zintra" "${args[@]}" 2>"$log" &
  local pid=$!
  for _ in $(seq 1 200); do
    grep -q '软件启动完成' "$log" && break
    sleep 0.05
  done
  sleep "${ZINTRA_SHOT_DELAY:-0.6}"
  import -window root "$out/$name.png"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$out/$name.png"
}

shot started
i=1
for c in 目录 学习 练习 游戏 考试 语音 书写 阅读 配置; do
  shot "category-$i-$c" "$c"
  i=$((i + 1))
done
# Two of the other visual styles, as the application menu's "样式" stores them.
for look in 215 210; do
  mkdir -p "$home/.config/Zintra"
  printf '[General]\nApplicationLook=%s\n' "$look" >"$home/.config/Zintra/Zintra.conf"
  shot "style-$look" 考试
done
rm -f "$home/.config/Zintra/Zintra.conf"
