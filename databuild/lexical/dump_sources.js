// Dumps the data of npm packages that ship JavaScript rather than JSON, as JSON into a file, so
// that the builder itself only ever reads JSON. Called by databuild with an argument list:
//   node dump_sources.js embedded <bundle.js> <index> <out.json>
//     the index-th JSON.parse('...') literal of a webpack bundle (cnchar plugins keep their
//     tables that way); the literal is evaluated alone in an empty context, never the bundle.
//   node dump_sources.js texts <chinese-poetry dist> <opencc-js package dir> <out.json>
//     the classical texts of the built-in library, converted to simplified characters.
'use strict';
const fs = require('fs');
const path = require('path');
const vm = require('vm');

function embedded(bundle, index, out) {
  const src = fs.readFileSync(bundle, 'utf8');
  let at = -1;
  for (let i = 0; i <= index; ++i) {
    at = src.indexOf("JSON.parse('", at + 1);
    if (at < 0) throw new Error(`${bundle} holds fewer than ${index + 1} embedded tables`);
  }
  const start = at + "JSON.parse(".length;
  // The literal ends at the first unescaped quote.
  let end = start + 1;
  while (end < src.length && src[end] !== "'") end += src[end] === '\\' ? 2 : 1;
  const text = vm.runInNewContext(src.slice(start, end + 1), Object.create(null), { timeout: 5000 });
  fs.writeFileSync(out, JSON.stringify(JSON.parse(text)));
}

function texts(dist, openccDir, out) {
  const OpenCC = require(path.resolve(openccDir, 'dist', 'umd', 'full.js'));
  const toSimplified = OpenCC.Converter({ from: 't', to: 'cn' });
  const read = (rel) => JSON.parse(fs.readFileSync(path.join(dist, rel), 'utf8'));
  const conv = (s) => (s == null ? '' : toSimplified(String(s)));
  const result = { mengxue: [], tangshi: [], lunyu: [], shijing: [] };
  for (const [file, name] of [
    ['mengxue/sanzijing-new.json', '三字经'],
    ['mengxue/qianziwen.json', '千字文'],
    ['mengxue/dizigui.json', '弟子规'],
    ['mengxue/baijiaxing.json', '百家姓'],
  ]) {
    const d = read(file);
    const paragraphs = [];
    if (Array.isArray(d.paragraphs)) paragraphs.push(...d.paragraphs.map(conv));
    for (const c of d.content || []) paragraphs.push(...(c.paragraphs || []).map(conv));
    result.mengxue.push({ title: name, author: conv(d.author), paragraphs });
  }
  for (const group of read('mengxue/tangshisanbaishou.json').content) {
    for (const p of group.content) {
      result.tangshi.push({
        type: conv(group.type),
        // A poem of a set is named by its place in the set ("凉州词二首·其一"), which holds the
        // set's name; any other subchapter is only another title of the same poem.
        title: p.subchapter && String(p.subchapter).startsWith(p.chapter) ? conv(p.subchapter) : conv(p.chapter),
        author: conv(p.author),
        paragraphs: (p.paragraphs || []).map(conv),
      });
    }
  }
  for (const c of read('lunyu/lunyu.json')) result.lunyu.push({ title: conv(c.chapter), paragraphs: c.paragraphs.map(conv) });
  for (const p of read('shijing/shijing.json'))
    result.shijing.push({ chapter: conv(p.chapter), section: conv(p.section), title: conv(p.title), paragraphs: p.content.map(conv) });
  fs.writeFileSync(out, JSON.stringify(result));
}

const [mode, ...args] = process.argv.slice(2);
try {
  if (mode === 'embedded' && args.length === 3) embedded(args[0], Number(args[1]), args[2]);
  else if (mode === 'texts' && args.length === 3) texts(args[0], args[1], args[2]);
  else throw new Error('usage: dump_sources.js embedded BUNDLE INDEX OUT | texts DIST OPENCC OUT');
} catch (e) {
  process.stderr.write(String(e && e.message ? e.message : e) + '\n');
  process.exit(1);
}
