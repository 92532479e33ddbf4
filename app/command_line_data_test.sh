#!/usr/bin/env bash
# The command line on missing or damaged reference data: it exits non-zero and names the file
# and the command that rebuilds the data, instead of printing nothing and exiting 0.
# usage: command_line_data_test.sh ZINTRA TEST-APPDATA SCRATCH-PARENT
set -u
zintra=$1 data=$2 parent=$3
work=$(mktemp -d "$parent/cli-data-XXXXXX")
trap 'rm -rf "$work"' EXIT
# The program folder is the executable's: a link (or copy) of it beside a copy of the data.
ln "$zintra" "$work/zintra" 2>/dev/null || cp "$zintra" "$work/zintra"
mkdir -p "$work/AppData"
cp -r "$data/Common" "$work/AppData/Common"
common=$work/AppData/Common
printf '我们是好朋友。\n' >"$work/in.txt"
failures=0

check() {  # check CASE EXPECTED-EXIT [FILE]
  local case=$1 expected=$2 file=${3:-}
  for command in characters phrases; do
    "$work/zintra" "$command" "$work/in.txt" >"$work/out" 2>"$work/err"
    local code=$?
    local ok=1
    if [ "$expected" = 0 ]; then
      [ "$code" = 0 ] && [ -s "$work/out" ] || ok=0
    else
      [ "$code" != 0 ] && grep -q -- "--profile full --force" "$work/err" || ok=0
      [ -z "$file" ] || grep -qF "$file" "$work/err" || ok=0
    fi
    if [ "$ok" = 0 ]; then
      echo "FAIL: $case, zintra $command: exit $code" >&2
      cat "$work/err" >&2
      failures=$((failures + 1))
    fi
  done
}

check "sound data" 0
for file in HanZiInfo.data HanZiCiZu.data; do
  cp "$common/$file" "$work/saved"
  size=$(stat -c %s "$work/saved")
  for damage in missing empty half garbage folder; do
    rm -rf "${common:?}/$file"
    case $damage in
      missing) ;;
      empty) : >"$common/$file" ;;
      half) head -c $((size / 2)) "$work/saved" >"$common/$file" ;;
      garbage) head -c "$size" /dev/urandom >"$common/$file" ;;
      folder) mkdir "$common/$file" ;;
    esac
    check "$file $damage" 3 "$file"
    rm -rf "${common:?}/$file"
    cp "$work/saved" "$common/$file"
  done
done
# A window-only store is no business of the command line.
rm "$common/SWF.data"
check "no movies" 0
rm -rf "$common"
check "no data at all" 3
[ "$failures" = 0 ] && echo "command line on damaged data: all cases pass"
exit $((failures > 0))
