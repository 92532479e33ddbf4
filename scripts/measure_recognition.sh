#!/usr/bin/env bash
# Recognition of espeak-ng speech: the two-character words of a lesson, spoken at two speeds,
# against grammars of 5, 20 and 50 of them; and the last 20 words, never in a grammar, to see
# how often speech outside the list is taken for a listed word.
#
#   scripts/measure_recognition.sh [LESSON.txt] [extra recognition_measure flags...]
#
# Needs build/bin/zintra with its reference data (build/bin/AppData) for the lesson's words and
# their pinyin, and build/bin/recognition_measure.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZINTRA_BUILD_DIR:-$here/build}
lesson=${1:-$here/scripts/data/lesson_spring.txt}
shift || true
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Two characters are six bytes of UTF-8.
"$build/bin/zintra" phrases "$lesson" | LC_ALL=C awk 'length($0) == 6' > "$work/words.txt"
"$build/bin/zintra" pinyin "$work/words.txt" | paste - - > "$work/words.tsv"
echo "lesson: $lesson ($(wc -l < "$work/words.tsv") two-character words)"
time "$build/bin/recognition_measure" "$work/words.tsv" "$@"
