#!/usr/bin/env bash
# Times the steps of the learning pane and of the card pane on the full reference data (built by
# ./run.sh or by `build/bin/databuild --out build/bin/AppData --profile full`). Every step that
# runs on the user-interface thread should stay well under 50 ms; the relation page's job runs
# on its own thread.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZINTRA_BUILD_DIR:-$here/build}
cmake --build "$build" --target learning_benchmark
ZINTRA_PROGRAM_DIR=${ZINTRA_PROGRAM_DIR:-$build/bin} "$build/benchmarks/learning_benchmark" "$@"
