#pragma once
// Pinyin spelling: the tone-marked form the program shows and keys its pictures by, the
// numbered form of the dictionary source, and the confusions a pupil makes between syllables.
#include <set>
#include <string>
#include <vector>

namespace databuild::pinyin {

// "hao3" -> "hǎo", "lu:4" / "lv4" -> "lǜ", "ma5" / "ma" -> "ma". Capitals are lowered (proper
// names in the dictionary). Returns empty for text that is not a syllable.
std::string NumberedToMarked(const std::string& numbered);

// "hǎo" -> base "hao", tone 3; an unmarked syllable has tone 0. "ü" stays in the base.
struct Syllable {
  std::string base;
  int tone = 0;
};
Syllable Split(const std::string& marked);
// The inverse: puts the tone mark on the vowel that carries it (a, e, the o of "ou", else the
// last vowel).
std::string Mark(const std::string& base, int tone);

// Lower-case letters, "ü" and at most one tone mark: the form every stored reading has.
bool IsMarkedSyllable(const std::string& text);

// The syllables a pupil confuses with `marked`, taken from `inventory` (the syllables in use):
// the other tones first, then the same tone of z/zh, c/ch, s/sh, n/l, f/h, l/r, an/ang, en/eng
// and in/ing swaps (or, when that tone is not in use, the swapped syllable's first tone in use).
std::vector<std::string> Confusables(const std::string& marked, const std::set<std::string>& inventory);

// Percent-encoded UTF-8, upper-case hex: "好" -> "%E5%A5%BD".
std::string PercentEncode(const std::string& utf8);

}  // namespace databuild::pinyin
