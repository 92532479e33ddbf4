#!/usr/bin/env bash
# Start-up time of the program: from launch to the window's first paint and to the start-up
# notice "软件启动完成。", which the program stamps on stderr (milliseconds since the epoch).
# Runs it several times under one virtual display and prints every run and the medians.
#   scripts/bench_startup.sh [runs] [build dir]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-7}
build=${2:-$here/build}
if [ -z "${ZINTRA_IN_XVFB:-}" ]; then
  ZINTRA_IN_XVFB=1 exec xvfb-run -a -s '-screen 0 1920x1080x24' "$0" "$runs" "$build"
fi

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Desktop"
times=()
drawn=()
for i in $(seq 1 "$runs"); do
  log="$home/run$i.log"
  start=$(date +%s%3N)
  HOME="$home" XDG_CONFIG_HOME="$home/.config" "$build/bin/zintra" 2>"$log" &
  pid=$!
  stamp=""
  for _ in $(seq 1 600); do
    stamp=$(sed -n 's/^zintra: 软件启动完成。 \([0-9]*\)$/\1/p' "$log")
    [ -n "$stamp" ] && break
    sleep 0.02
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ -z "$stamp" ]; then
    echo "run $i: no start-up notice within 12 s" >&2
    exit 1
  fi
  ms=$((stamp - start))
  times+=("$ms")
  paint=$(sed -n 's/^zintra: window drawn \([0-9]*\)$/\1/p' "$log" | head -1)
  drawn+=("$((${paint:-$stamp} - start))")
  echo "run $i: window drawn after ${drawn[-1]} ms, \"软件启动完成。\" after $ms ms"
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
sortedDrawn=($(printf '%s\n' "${drawn[@]}" | sort -n))
echo "median of $runs runs: window drawn ${sortedDrawn[$((runs / 2))]} ms after launch"
echo "median of $runs runs: ${sorted[$((runs / 2))]} ms (launch to \"软件启动完成。\")"
