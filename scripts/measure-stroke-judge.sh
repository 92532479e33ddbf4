#!/usr/bin/env bash
# How often the handwriting pad's judges accept a pupil's stroke, on every stroke of the 3,500
# level-1 characters of the full reference data (built by ./run.sh or by
# `build/bin/databuild --out build/bin/AppData --profile full`): the shape table alone and the
# combined judge for the right stroke, and both for a stroke of another type drawn in its place.
#   scripts/measure-stroke-judge.sh [SEED]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZINTRA_BUILD_DIR:-$here/build}
appdata=${ZINTRA_PROGRAM_DIR:-$build/bin}/AppData
if [ ! -f "$appdata/Common/HanZiMedian.data" ]; then
  echo "measure-stroke-judge: $appdata/Common/HanZiMedian.data is missing;" \
       "build it with: $build/bin/databuild --out $appdata --profile full --only strokenames" >&2
  exit 1
fi
cmake --build "$build" --target stroke_judge_measure >/dev/null
"$build/bin/stroke_judge_measure" "$appdata" "${1:-1}"
