#!/usr/bin/env bash
# The command line and the start-up against their targets, both sides in one run:
#   1. `zintra annotate` of a file holding 你好: whole process, median time and peak memory;
#   2. `zintra annotate` of a large text (the built-in library's texts, MainText.data, joined
#      up to 344,000 characters) against pinyin-pro's in-process time on the same text;
#   3. `zintra annotate` of a 15 MB text (the large text repeated): peak memory;
#   4. the start-up: launch to the window drawn and to "软件启动完成。" (scripts/bench_startup.sh).
# pinyin-pro is installed into this benchmark's own scratch folder, never into the program.
#   scripts/bench-lexicon.sh [runs] [start-up runs]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZINTRA_BUILD_DIR:-$here/build}
bin=$build/bin
runs=${1:-21}
startRuns=${2:-5}
scratch=${ZINTRA_BENCH_DIR:-$here/.cache/bench-lexicon}

command -v /usr/bin/time >/dev/null || { echo "bench-lexicon: needs GNU time (apt-get install time)" >&2; exit 1; }
if [ ! -f "$bin/AppData/Common/Lexicon.bin" ]; then
  echo "bench-lexicon: no full reference data in $bin/AppData (build/bin/databuild --out build/bin/AppData --profile full)" >&2
  exit 1
fi
mkdir -p "$scratch"
if [ ! -f "$scratch/node_modules/pinyin-pro/package.json" ]; then
  echo "bench-lexicon: installing pinyin-pro into $scratch"
  (cd "$scratch" && { [ -f package.json ] || echo '{"private":true}' > package.json; } &&
    npm install --no-audit --no-fund --loglevel=error pinyin-pro@3.29.5 >/dev/null)
fi

echo "load before the run: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
python3 - "$bin/zintra" "$bin/AppData/Common/MainText.data" "$scratch" "$runs" <<'EOF'
import os, sqlite3, statistics, subprocess, sys, time

zintra, library, scratch, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])

def write(name, text):
    path = os.path.join(scratch, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path

rss_file = os.path.join(scratch, "rss.txt")

def run(path):
    """One whole process: wall time in ms and peak resident memory in MB. GNU time starts it:
    a child forked from this (large) Python process would count Python's pages as its own."""
    start = time.perf_counter()
    proc = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", rss_file, zintra, "annotate", path],
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    ms = (time.perf_counter() - start) * 1000
    if proc.returncode != 0 or proc.stderr:
        sys.exit(f"zintra annotate {path} failed: {proc.stderr.decode()}")
    with open(rss_file) as f:
        return ms, int(f.read().split()[-1]) / 1024

def measure(path, n):
    run(path)  # the file system cache warm, as for every later run
    results = [run(path) for _ in range(n)]
    return statistics.median(r[0] for r in results), max(r[1] for r in results)

two = write("two.txt", "你好\n")
texts = [row[0] for row in sqlite3.connect(f"file:{library}?mode=ro", uri=True).execute(
    "select strcontent from tablename order by displayno, rowid")]
library_text = "".join(t.strip() + "\n" for t in texts)
# The library is smaller than the 344,000 characters of the measurement: it is repeated.
large_text = (library_text * (344000 // len(library_text) + 1))[:344000]
large = write("large.txt", large_text)
huge_text = large_text * (15 * 1024 * 1024 // len(large_text.encode()))
huge = write("huge.txt", huge_text)

ms, mb = measure(two, runs)
print(f"annotate 你好: median {ms:.1f} ms over {runs} runs, peak {mb:.1f} MB   (targets <= 80 ms, <= 60 MB)")

node = subprocess.run(["node", "-e", r"""
const { pinyin } = require('pinyin-pro');
const text = require('fs').readFileSync(process.argv[1], 'utf8');
const times = [];
for (let i = 0; i < 6; ++i) {
  const t = process.hrtime.bigint();
  pinyin(text);
  times.push(Number(process.hrtime.bigint() - t) / 1e6);
}
console.log(times.join(' '));
""", large], cwd=scratch, capture_output=True, text=True, check=True)
pp = [float(x) for x in node.stdout.split()]
pp_first, pp_median = pp[0], statistics.median(pp[1:])
large_runs = max(5, runs // 3)
ms, mb = measure(large, large_runs)
print(f"annotate large text ({len(large_text):,} characters, {len(large_text.encode()):,} bytes: MainText.data's "
      f"{len(library_text):,} characters repeated): "
      f"median {ms:.0f} ms over {large_runs} runs, peak {mb:.0f} MB")
print(f"pinyin-pro 3.29.5 in-process, same text: first call {pp_first:.0f} ms, median of the next five {pp_median:.0f} ms")
print(f"ratio zintra whole process / pinyin-pro in-process: {ms / pp_first:.2f} (first call), "
      f"{ms / pp_median:.2f} (warm)   (target <= 0.5)")
ms, mb = measure(huge, 3)
print(f"annotate {len(huge_text.encode()) / 1024 / 1024:.1f} MB text: median {ms:.0f} ms over 3 runs, "
      f"peak {mb:.0f} MB   (target < 300 MB)")
EOF

"$here/scripts/bench_startup.sh" "$startRuns" "$build"
