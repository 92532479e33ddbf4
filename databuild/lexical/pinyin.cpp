#include "pinyin.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/gbk_text.h"

namespace databuild::pinyin {
namespace {

// Each vowel with its four tone marks.
struct ToneRow {
  const char* plain;
  std::array<const char*, 4> marked;
};
const std::array<ToneRow, 6> kTones = {{
    {"a", {"ā", "á", "ǎ", "à"}},
    {"e", {"ē", "é", "ě", "è"}},
    {"i", {"ī", "í", "ǐ", "ì"}},
    {"o", {"ō", "ó", "ǒ", "ò"}},
    {"u", {"ū", "ú", "ǔ", "ù"}},
    {"ü", {"ǖ", "ǘ", "ǚ", "ǜ"}},
}};

bool IsVowel(const std::string& ch) {
  return ch == "a" || ch == "e" || ch == "i" || ch == "o" || ch == "u" || ch == "ü";
}

}  // namespace

std::string NumberedToMarked(const std::string& numbered) {
  std::string s;
  for (char c : numbered) s += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  int tone = 0;
  if (!s.empty() && s.back() >= '1' && s.back() <= '5') {
    tone = s.back() - '0';
    s.pop_back();
  }
  if (tone == 5) tone = 0;
  s = zintra::gbk::ReplaceAll(s, "u:", "ü");
  s = zintra::gbk::ReplaceAll(s, "v", "ü");
  if (s.empty()) return {};
  for (const auto& ch : zintra::gbk::Characters(s))
    if (!(ch.size() == 1 && ch[0] >= 'a' && ch[0] <= 'z') && ch != "ü") return {};
  return Mark(s, tone);
}

Syllable Split(const std::string& marked) {
  Syllable out;
  for (const auto& ch : zintra::gbk::Characters(marked)) {
    bool found = false;
    for (const auto& row : kTones)
      for (int t = 0; t < 4; ++t)
        if (ch == row.marked[static_cast<std::size_t>(t)]) {
          out.base += row.plain;
          out.tone = t + 1;
          found = true;
        }
    if (!found) out.base += ch;
  }
  return out;
}

std::string Mark(const std::string& base, int tone) {
  if (tone < 1 || tone > 4) return base;
  const auto chars = zintra::gbk::Characters(base);
  // Which vowel carries the mark: a or e whenever present, the o of "ou", else the last vowel.
  int at = -1;
  for (std::size_t i = 0; i < chars.size(); ++i)
    if (chars[i] == "a" || chars[i] == "e") at = static_cast<int>(i);
  if (at < 0)
    for (std::size_t i = 0; i + 1 < chars.size(); ++i)
      if (chars[i] == "o" && chars[i + 1] == "u") at = static_cast<int>(i);
  if (at < 0)
    for (std::size_t i = 0; i < chars.size(); ++i)
      if (IsVowel(chars[i])) at = static_cast<int>(i);
  if (at < 0) return base;  // "m", "n", "ng" interjections keep no mark
  std::string out;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (static_cast<int>(i) == at) {
      for (const auto& row : kTones)
        if (chars[i] == row.plain) out += row.marked[static_cast<std::size_t>(tone - 1)];
    } else {
      out += chars[i];
    }
  }
  return out;
}

bool IsMarkedSyllable(const std::string& text) {
  if (text.empty()) return false;
  int marks = 0;
  for (const auto& ch : zintra::gbk::Characters(text)) {
    if (ch.size() == 1 && ch[0] >= 'a' && ch[0] <= 'z') continue;
    if (ch == "ü") continue;
    bool isMark = false;
    for (const auto& row : kTones)
      for (const char* m : row.marked) isMark = isMark || ch == m;
    if (!isMark) return false;
    ++marks;
  }
  return marks <= 1;
}

std::vector<std::string> Confusables(const std::string& marked, const std::set<std::string>& inventory) {
  std::vector<std::string> out;
  auto add = [&](const std::string& s) {
    if (s != marked && inventory.count(s) && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
  };
  const Syllable syl = Split(marked);
  for (int t = 0; t <= 4; ++t) add(Mark(syl.base, t));

  // Spelling swaps: the initial, then the final.
  std::vector<std::string> swapped;
  const std::string& b = syl.base;
  auto startsWith = [&](const char* p) { return b.rfind(p, 0) == 0; };
  const std::pair<const char*, const char*> initials[] = {{"zh", "z"}, {"ch", "c"}, {"sh", "s"}};
  bool retroflex = false;
  for (const auto& [two, one] : initials) {
    if (startsWith(two)) {
      swapped.push_back(one + b.substr(2));
      retroflex = true;
    }
  }
  if (!retroflex) {
    for (const auto& [two, one] : initials)
      if (startsWith(one)) swapped.push_back(two + b.substr(1));
  }
  const std::pair<char, const char*> single[] = {{'n', "l"}, {'l', "n"}, {'f', "h"}, {'h', "f"}, {'l', "r"}, {'r', "l"}};
  for (const auto& [from, to] : single)
    if (!b.empty() && b[0] == from) swapped.push_back(to + b.substr(1));
  auto endsWith = [&](const std::string& s) { return b.size() >= s.size() && b.compare(b.size() - s.size(), s.size(), s) == 0; };
  const std::pair<const char*, const char*> finals[] = {{"ang", "an"}, {"eng", "en"}, {"ing", "in"}};
  bool nasal = false;
  for (const auto& [ng, n] : finals)
    if (endsWith(ng)) {
      swapped.push_back(b.substr(0, b.size() - 3) + n);
      nasal = true;
    }
  if (!nasal)
    for (const auto& [ng, n] : finals)
      if (endsWith(n)) swapped.push_back(b.substr(0, b.size() - 2) + ng);

  for (const auto& base : swapped) {
    const std::string same = Mark(base, syl.tone);
    if (inventory.count(same)) {
      add(same);
      continue;
    }
    for (int t = 1; t <= 4; ++t)
      if (inventory.count(Mark(base, t))) {
        add(Mark(base, t));
        break;
      }
  }
  return out;
}

std::string PercentEncode(const std::string& utf8) {
  std::string out;
  char buf[4];
  for (unsigned char c : utf8) {
    std::snprintf(buf, sizeof buf, "%%%02X", c);
    out += buf;
  }
  return out;
}

}  // namespace databuild::pinyin
