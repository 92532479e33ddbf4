#!/usr/bin/env bash
# A sheet for a 200-character text, from pictures to the finished PDF with header, footer and
# outline (`zintra sheet writing`), against the converter's own time on the same page and
# pictures, both in one run; prints the medians and their ratio (target: under 2).
#   scripts/bench-sheet.sh [runs] [kind]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZINTRA_BUILD_DIR:-$here/build}
bin=$build/bin
runs=${1:-5}
kind=${2:-writing}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 200 characters of the modern sentences the program ships.
grep -v '^#' "$here/data/example_sentences.txt" | python3 -c '
import sys
text, n = "", 0
for line in sys.stdin:
    line = line.strip()
    if not line: continue
    take = line[: 200 - n]
    text += take + "\n"; n += len(take)
    if n >= 200: break
print(text, end="")' > "$work/text.txt"

echo "load before the run: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
python3 - "$bin" "$work" "$runs" "$kind" <<'PY'
import os, statistics, subprocess, sys, time
bin, work, runs, kind = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
page = os.path.join(bin, "AppData", "temp", "HanZiTie.html")
sheet, converter = [], []
for i in range(runs):
    t = time.perf_counter()
    subprocess.run([os.path.join(bin, "zintra"), "sheet", kind, os.path.join(work, "text.txt"),
                    "--title", "bench", "--out", work], check=True, env=env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    sheet.append(time.perf_counter() - t)
    # The converter alone on the page and pictures that run just left, with the same options.
    t = time.perf_counter()
    subprocess.run(["wkhtmltopdf", "-q", "--enable-local-file-access", "--page-size", "A4",
                    "--margin-left", "8", "--margin-right", "8", "--margin-top", "6", "--margin-bottom", "6",
                    page, os.path.join(work, "plain.pdf")], env=env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    converter.append(time.perf_counter() - t)
s, c = statistics.median(sheet), statistics.median(converter)
print(f"sheet '{kind}', 200 characters, {runs} runs: whole sheet {s:.2f} s, converter alone {c:.2f} s, ratio {s / c:.2f} (target < 2)")
PY
