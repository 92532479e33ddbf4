#!/usr/bin/env bash
# Sets everything up, builds, and runs every test through ctest.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/setup.sh"
build=${ZINTRA_BUILD_DIR:-$here/build}
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
cd "$build"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
ctest --output-on-failure -j "$(nproc)" --timeout 600 | tee "$log"
# No test skips itself on purpose: a skipped test means its suite's set-up failed, which the
# test runner would otherwise count as a pass.
if grep -q '(Skipped)' "$log"; then
  echo "test.sh: some tests did not run (see the list above)" >&2
  exit 1
fi
