#!/usr/bin/env bash
# How often 选读音's proposal agrees with pinyin-pro's reading in context, over the modern
# texts that the program ships (data/example_sentences.txt, the modern sentences of the
# sentence list; the library itself holds classical texts only, also measured for reference).
# Counted over the polyphonic characters only: those whose annotation still offers a choice.
# pinyin-pro is installed into benchmarks/scratch (git-ignored), never into the program.
#   scripts/bench-readings.sh            target: >= 99% on the modern texts
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZINTRA_BUILD_DIR:-$here/build}
bin=$build/bin
scratch=$here/benchmarks/scratch/pinyin-pro
mkdir -p "$scratch"
if [ ! -f "$scratch/node_modules/pinyin-pro/package.json" ]; then
  echo "bench-readings: installing pinyin-pro into $scratch"
  (cd "$scratch" && { [ -f package.json ] || echo '{"private":true}' > package.json; } &&
    npm install --no-audit --no-fund --loglevel=error pinyin-pro@3.29.5 >/dev/null)
fi

modern=$scratch/modern.txt
grep -v '^#' "$here/data/example_sentences.txt" | grep -v '^\s*$' > "$modern"
classical=$scratch/classical.txt
sqlite3 "$bin/AppData/Common/MainText.data" "select strcontent from tablename where strkeyword not like '用户数据%' and strkeyword not like '大纲要求%'" \
  | grep -v '^\s*$' > "$classical"

for corpus in modern classical; do
  file=$scratch/$corpus.txt
  "$bin/zintra" annotate "$file" > "$scratch/$corpus.annotate"
  "$bin/zintra" readings "$file" > "$scratch/$corpus.readings"
  (cd "$scratch" && node - "$file" "$scratch/$corpus.annotate" "$scratch/$corpus.readings" "$corpus") <<'NODE'
const fs = require('fs');
const { pinyin } = require('pinyin-pro');
const [text, annotated, proposed, name] = process.argv.slice(2);
const parse = (f) => fs.readFileSync(f, 'utf8').split('\n').filter(Boolean).map((l) => {
  const open = l.indexOf('(', 1);
  return [l.slice(0, open), l.slice(open + 1, l.lastIndexOf(')'))];
});
const a = parse(annotated), p = parse(proposed);
if (a.length !== p.length) throw new Error('annotate and readings differ in length');
const lines = fs.readFileSync(text, 'utf8').split('\n').filter((l) => l.trim());
let t = 0, open = 0, agree = 0, all = 0, allAgree = 0;
const misses = new Map();
for (const line of lines) {
  const chars = [...line];
  const py = pinyin(line, { type: 'array', toneType: 'symbol' });
  // Walk the line and the tokens together; a token that is not the next character is skipped.
  let c = 0;
  while (t < a.length && a[t][0] !== '#') {
    const [tok, reading] = a[t];
    while (c < chars.length && chars[c] !== tok) c++;
    if (c < chars.length && /\p{Script=Han}/u.test(tok)) {
      const ours = p[t][1].replace(/\*/g, '');
      all++;
      if (ours === py[c]) allAgree++;
      if (reading.includes(',')) {
        open++;
        if (ours === py[c]) agree++;
        else {
          const key = `${tok} ${ours}→${py[c]}`;
          misses.set(key, (misses.get(key) || 0) + 1);
        }
      }
      c++;
    }
    t++;
  }
  t++;  // the line mark
}
const pct = (x, n) => (100 * x / Math.max(n, 1)).toFixed(2);
console.log(`${name}: polyphonic ${agree}/${open} agree (${pct(agree, open)}%); every character ${allAgree}/${all} (${pct(allAgree, all)}%)`);
const top = [...misses.entries()].sort((x, y) => y[1] - x[1]).slice(0, 12);
if (top.length) console.log(`  most frequent differences: ${top.map(([k, n]) => `${k} ×${n}`).join(', ')}`);
NODE
done
