#!/usr/bin/env bash
# Times a 500-question paper from a 300-character text on the full reference data (built by
# ./run.sh or by `build/bin/databuild --out build/bin/AppData --profile full`), and fails when it
# takes 5 s or more or when the user-interface loop beside the worker pauses for more than 50 ms.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZINTRA_BUILD_DIR:-$here/build}
cmake --build "$build" --target paper_generation_benchmark
out=$(mktemp)
trap 'rm -f "$out"' EXIT
ZINTRA_PROGRAM_DIR=${ZINTRA_PROGRAM_DIR:-$build/bin} "$build/benchmarks/paper_generation_benchmark" \
  --benchmark_format=json --benchmark_out="$out" --benchmark_out_format=json "$@" >/dev/null
python3 - "$out" <<'PY'
import json, sys
runs = [b for b in json.load(open(sys.argv[1]))["benchmarks"] if b["name"].startswith("BM_Paper500")]
worst_ms = max(b["real_time"] for b in runs)
pause = max(b["ui_pause_ms"] for b in runs)
questions = min(b["questions"] for b in runs)
cpu = max(b["cpu_ms"] for b in runs)
print(f"500-question paper: {questions:.0f} questions, slowest {worst_ms:.0f} ms "
      f"(processor {cpu:.0f} ms), longest UI pause {pause:.0f} ms")
ok = questions >= 500 and worst_ms < 5000 and pause <= 50
sys.exit(0 if ok else 1)
PY
