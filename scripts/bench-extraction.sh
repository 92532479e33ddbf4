#!/usr/bin/env bash
# Times extraction and annotation on the full reference data (built by ./run.sh or by
# `build/bin/databuild --out build/bin/AppData --profile full`).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZINTRA_BUILD_DIR:-$here/build}
cmake --build "$build" --target extraction_benchmark
ZINTRA_PROGRAM_DIR=${ZINTRA_PROGRAM_DIR:-$build/bin} "$build/benchmarks/extraction_benchmark" "$@"
