#!/usr/bin/env bash
# Times the games' list, page and hint work on the full reference data (built by ./run.sh or by
# `build/bin/databuild --out build/bin/AppData --profile full`).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZINTRA_BUILD_DIR:-$here/build}
cmake --build "$build" --target game_rules_benchmark
ZINTRA_PROGRAM_DIR=${ZINTRA_PROGRAM_DIR:-$build/bin} "$build/benchmarks/game_rules_benchmark" "$@"
