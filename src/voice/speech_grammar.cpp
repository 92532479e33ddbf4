#include "voice/speech_grammar.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/gbk_text.h"
#include "core/markup.h"

namespace zintra::voice {

std::vector<std::string> ReadWordList(const std::string& listPath) {
  std::vector<std::string> words;
  std::ifstream in(listPath, std::ios::binary);
  std::set<std::string> seen;
  std::string line;
  while (std::getline(in, line)) {
    std::string word = gbk::Trim(line);
    if (word.empty() || !seen.insert(word).second) continue;
    words.push_back(std::move(word));
  }
  return words;
}

bool WriteWordList(const std::string& listPath, const std::vector<std::string>& words) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(listPath).parent_path(), ec);
  std::ofstream out(listPath, std::ios::binary | std::ios::trunc);
  for (const auto& w : words) out << w << "\n";
  return static_cast<bool>(out.flush());
}

std::string XmlUnescape(const std::string& text) {
  static const std::pair<const char*, char> entities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    if (text[i] == '&')
      for (const auto& [name, c] : entities)
        if (text.compare(i, std::char_traits<char>::length(name), name) == 0) {
          out += c;
          i += std::char_traits<char>::length(name);
          replaced = true;
          break;
        }
    if (!replaced) out += text[i++];
  }
  return out;
}

std::string CommandGrammarXml(const std::vector<std::string>& words) {
  std::string x = "<?xml version=\"1.0\"?>\n<GRAMMAR LANGID = \"804\">\n<DEFINE>\n";
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string n = std::to_string(i);
    x += "<ID NAME = \"CMD" + n + "\" VAL=\"" + n + "\"/>\n";
  }
  x += "</DEFINE>\n";
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string n = std::to_string(i);
    x += "<RULE NAME =\"CMD" + n + "\" ID = \"CMD" + n + "\" TOPLEVEL = \"ACTIVE\">\n";
    x += "<L><P>" + EscapeMarkup(words[i]) + "</P></L></RULE>\n";
  }
  x += "</GRAMMAR>\n";
  return x;
}

bool BuildCommandGrammar(const std::string& listPath, const std::string& xmlPath) {
  if (!std::filesystem::exists(listPath)) return false;
  const std::string xml = CommandGrammarXml(ReadWordList(listPath));
  std::ofstream out(xmlPath, std::ios::binary | std::ios::trunc);
  out << xml;
  return static_cast<bool>(out.flush());
}

std::vector<std::string> GrammarWords(const std::string& xmlPath) {
  std::ifstream in(xmlPath, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string x = ss.str();
  std::vector<std::string> words;
  if (x.find("<GRAMMAR") == std::string::npos) return words;
  for (std::size_t at = x.find("<P>"); at != std::string::npos; at = x.find("<P>", at)) {
    const std::size_t end = x.find("</P>", at);
    if (end == std::string::npos) break;
    words.push_back(XmlUnescape(x.substr(at + 3, end - at - 3)));
    at = end;
  }
  return words;
}

namespace {

// Tone marks off, "ü" as "v", lower case; empty for anything else than letters and a final
// tone digit.
std::string PlainPinyin(const std::string& syllable) {
  static const std::map<char32_t, char> marked = {
      {U'ā', 'a'}, {U'á', 'a'}, {U'ǎ', 'a'}, {U'à', 'a'}, {U'ē', 'e'}, {U'é', 'e'}, {U'ě', 'e'}, {U'è', 'e'},
      {U'ê', 'e'}, {U'ī', 'i'}, {U'í', 'i'}, {U'ǐ', 'i'}, {U'ì', 'i'}, {U'ō', 'o'}, {U'ó', 'o'}, {U'ǒ', 'o'},
      {U'ò', 'o'}, {U'ū', 'u'}, {U'ú', 'u'}, {U'ǔ', 'u'}, {U'ù', 'u'}, {U'ǖ', 'v'}, {U'ǘ', 'v'}, {U'ǚ', 'v'},
      {U'ǜ', 'v'}, {U'ü', 'v'}, {U'ń', 'n'}, {U'ň', 'n'}, {U'ǹ', 'n'}, {U'ḿ', 'm'}};
  std::string out;
  for (std::size_t pos = 0; pos < syllable.size();) {
    const char32_t c = gbk::NextCodePoint(syllable, pos);
    if (c >= 'A' && c <= 'Z')
      out += static_cast<char>(c - 'A' + 'a');
    else if (c >= 'a' && c <= 'z')
      out += static_cast<char>(c);
    else if (c >= '1' && c <= '5' && pos == syllable.size())
      break;
    else if (c == ':' && !out.empty() && out.back() == 'u')
      out.back() = 'v';
    else if (auto it = marked.find(c); it != marked.end())
      out += it->second;
    else
      return {};
  }
  return out;
}

const std::map<std::string, std::string>& Finals() {
  static const std::map<std::string, std::string> f = {
      {"a", "AA"},          {"o", "AO"},         {"e", "AH"},         {"er", "ER"},        {"ai", "AY"},
      {"ei", "EY"},         {"ao", "AW"},        {"ou", "OW"},        {"an", "AA N"},      {"en", "AH N"},
      {"ang", "AA NG"},     {"eng", "AH NG"},    {"ong", "UH NG"},    {"i", "IY"},         {"ia", "Y AA"},
      {"ie", "Y EH"},       {"iao", "Y AW"},     {"iou", "Y OW"},     {"ian", "Y EH N"},   {"in", "IY N"},
      {"iang", "Y AA NG"},  {"ing", "IY NG"},    {"iong", "Y UH NG"}, {"u", "UW"},         {"ua", "W AA"},
      {"uo", "W AO"},       {"uai", "W AY"},     {"uei", "W EY"},     {"uan", "W AA N"},   {"uen", "W AH N"},
      {"uang", "W AA NG"},  {"ueng", "W AH NG"}, {"v", "Y UW"},       {"ve", "Y UW EH"},   {"van", "Y UW EH N"},
      {"vn", "Y UW N"}};
  return f;
}

const std::vector<std::pair<std::string, std::string>>& Initials() {
  // Two-letter initials first, so "zh" is not taken for "z".
  static const std::vector<std::pair<std::string, std::string>> i = {
      {"zh", "JH"}, {"ch", "CH"}, {"sh", "SH"}, {"b", "B"}, {"p", "P"}, {"m", "M"}, {"f", "F"},
      {"d", "D"},   {"t", "T"},   {"n", "N"},   {"l", "L"}, {"g", "G"}, {"k", "K"}, {"h", "HH"},
      {"j", "JH"},  {"q", "CH"},  {"x", "SH"},  {"r", "R"}, {"z", "Z"}, {"c", "T S"}, {"s", "S"}};
  return i;
}

std::vector<std::string> Split(const std::string& phones) {
  std::vector<std::string> out;
  std::istringstream in(phones);
  for (std::string p; in >> p;) out.push_back(p);
  return out;
}

}  // namespace

std::vector<std::string> PinyinPhones(const std::string& syllable) {
  std::string s = PlainPinyin(syllable);
  if (s.empty()) return {};
  // Syllables that are a nasal alone.
  if (s == "n" || s == "ng" || s == "m") return Split("AH " + std::string(s == "m" ? "M" : s == "n" ? "N" : "NG"));
  // The spellings with y and w stand for finals that start with i, u or ü.
  if (s[0] == 'y') {
    const std::string rest = s.substr(1);
    if (rest == "i" || rest == "in" || rest == "ing") s = rest;
    else if (!rest.empty() && rest[0] == 'u') s = "v" + rest.substr(1);
    else s = "i" + rest;
  } else if (s[0] == 'w') {
    const std::string rest = s.substr(1);
    s = rest == "u" ? "u" : "u" + rest;
  }
  std::string initial, initialPhones;
  for (const auto& [spelling, phones] : Initials())
    if (s.compare(0, spelling.size(), spelling) == 0 && s.size() > spelling.size()) {
      initial = spelling;
      initialPhones = phones;
      break;
    }
  std::string final = s.substr(initial.size());
  const bool palatal = initial == "j" || initial == "q" || initial == "x";
  if (palatal && !final.empty() && final[0] == 'u') final[0] = 'v';
  if (final == "iu") final = "iou";
  if (final == "ui") final = "uei";
  if (final == "un") final = "uen";
  if (final == "ue") final = "ve";
  std::string finalPhones;
  if (final == "i" && (initial == "z" || initial == "c" || initial == "s"))
    finalPhones = "IH";
  else if (final == "i" && (initial == "zh" || initial == "ch" || initial == "sh" || initial == "r"))
    finalPhones = "ER";
  else if (auto it = Finals().find(final); it != Finals().end())
    finalPhones = it->second;
  else
    return {};
  // After j, q and x the glide is part of the consonant: "xie" is SH IY EH, not SH Y EH.
  if (palatal && finalPhones.compare(0, 2, "Y ") == 0) finalPhones = "IY " + finalPhones.substr(2);
  if (palatal && final[0] != 'i' && final[0] != 'v') return {};
  return Split(initialPhones + " " + finalPhones);
}

std::vector<std::string> ReadingPhones(const std::string& reading) {
  std::vector<std::string> phones;
  std::istringstream in(reading);
  bool any = false;
  for (std::string syllable; in >> syllable;) {
    // Of several readings of a character the first is the usual one.
    syllable = syllable.substr(0, syllable.find_first_of(",*"));
    const auto p = PinyinPhones(syllable);
    if (p.empty()) return {};
    phones.insert(phones.end(), p.begin(), p.end());
    any = true;
  }
  return any ? phones : std::vector<std::string>{};
}

DecoderGrammar MakeDecoderGrammar(const std::vector<std::string>& words,
                                  const std::function<std::string(const std::string&)>& readingOf) {
  DecoderGrammar g;
  std::string alternatives;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto phones = ReadingPhones(readingOf(words[i]));
    if (phones.empty()) continue;
    const std::string entry = "w" + std::to_string(i);
    g.dictionary += entry;
    for (const auto& p : phones) g.dictionary += " " + p;
    g.dictionary += "\n";
    alternatives += (alternatives.empty() ? "" : " | ") + entry;
    g.included.push_back(static_cast<int>(i));
  }
  if (!g.included.empty()) g.jsgf = "#JSGF V1.0;\ngrammar words;\npublic <utterance> = " + alternatives + ";\n";
  return g;
}

}  // namespace zintra::voice
