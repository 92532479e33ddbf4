#!/usr/bin/env python3
"""Checks a batch of explanations against its work list: every word once, in order, and each
explanation in the form and length the program takes. Prints one line per fault; exit 1 if any."""
import re
import sys

LIMIT = 60
HALF_WIDTH = re.compile(r'[A-Za-z,.;:()!?"\[\]<>]')
# A reading in full-width brackets before the senses of that reading: （cháng）
READING = re.compile(r'（[a-zāáǎàēéěèīíǐìōóǒòūúǔùüǖǘǚǜ]+）')


def main():
    kind, work_path, out_path = sys.argv[1:4]
    work = [l.rstrip('\n').split('\t')[0] for l in open(work_path, encoding='utf-8') if l.strip()]
    out = [l.rstrip('\n') for l in open(out_path, encoding='utf-8') if l.strip()]
    faults = []
    if len(out) != len(work):
        faults.append(f'{len(out)} lines for {len(work)} words')
    columns = 3 if kind == 'idioms' else 2
    for i, line in enumerate(out):
        cols = line.split('\t')
        where = f'line {i + 1}'
        if i < len(work) and (not cols or cols[0] != work[i]):
            faults.append(f'{where}: word {cols[0] if cols else ""!r} where {work[i]!r} is due')
            continue
        if len(cols) != columns:
            faults.append(f'{where} {cols[0]}: {len(cols)} columns, {columns} wanted')
            continue
        word, text = cols[0], cols[1]
        parts = [('explanation', text)] + ([('story', cols[2])] if columns == 3 else [])
        if not text.strip():
            faults.append(f'{where} {word}: empty explanation')
        for name, part in parts:
            if len(part) > LIMIT:
                faults.append(f'{where} {word}: {name} has {len(part)} characters (at most {LIMIT})')
            if HALF_WIDTH.search(READING.sub('', part) if kind == 'characters' else part):
                faults.append(f'{where} {word}: {name} has Latin letters or half-width punctuation')
            if part != part.strip():
                faults.append(f'{where} {word}: {name} has blanks at an end')
        if kind == 'characters':
            if '：' not in text:
                faults.append(f'{where} {word}: no example words (sense：例词、例词)')
            elif word not in text:
                faults.append(f'{where} {word}: the examples do not hold the character')
        elif word in text:
            faults.append(f'{where} {word}: the explanation holds the word itself')
    for f in faults:
        print(f)
    print(f'{len(out)} lines, {len(faults)} faults')
    sys.exit(1 if faults else 0)


if __name__ == '__main__':
    main()
