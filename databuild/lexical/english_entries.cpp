#include "english_entries.h"

#include <sstream>

#include "core/gbk_text.h"

namespace databuild::lexical {

namespace gbk = zintra::gbk;

IndexEntry ParseIndexLine(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> t;
  std::string w;
  while (in >> w) t.push_back(w);
  IndexEntry e;
  if (t.size() < 6) return e;
  std::size_t synsets = 0, pointers = 0;
  try {
    synsets = std::stoul(t[2]);
    pointers = std::stoul(t[3]);
  } catch (...) {
    return e;
  }
  // lemma pos synset_cnt p_cnt ptr... sense_cnt tagsense_cnt offset...
  const std::size_t first = 4 + pointers + 2;
  if (t.size() != first + synsets) return e;
  for (std::size_t i = first; i < t.size(); ++i) e.offsets.push_back(std::stoul(t[i]));
  e.lemma = t[0];
  return e;
}

Synset ParseDataLine(const std::string& line) {
  Synset s;
  const auto bar = line.find(" | ");
  std::istringstream in(line.substr(0, bar));
  std::string offset, lexFile, type, countHex;
  if (!(in >> offset >> lexFile >> type >> countHex)) return s;
  const unsigned long count = std::stoul(countHex, nullptr, 16);
  for (unsigned long i = 0; i < count; ++i) {
    std::string word, lexId;
    if (!(in >> word >> lexId)) break;
    const auto paren = word.find('(');
    if (paren != std::string::npos) word = word.substr(0, paren);  // "(a)", "(p)" markers
    s.words.push_back(word);
  }
  if (bar == std::string::npos) return s;
  const std::string gloss = gbk::Trim(line.substr(bar + 3));
  const auto quote = gloss.find('"');
  std::string definition = quote == std::string::npos ? gloss : gloss.substr(0, quote);
  definition = gbk::Trim(definition);
  while (!definition.empty() && (definition.back() == ';' || definition.back() == ' ')) definition.pop_back();
  s.definition = definition;
  if (quote != std::string::npos) {
    for (std::size_t at = quote; at != std::string::npos;) {
      const auto close = gloss.find('"', at + 1);
      if (close == std::string::npos) break;
      s.examples.push_back(gloss.substr(at + 1, close - at - 1));
      at = gloss.find('"', close + 1);
    }
  }
  return s;
}

std::string DisplayWord(const std::string& wordNetWord) { return gbk::ReplaceAll(wordNetWord, "_", " "); }

std::string StoredForm(const std::string& text) { return gbk::ReplaceAll(text, "'", "*"); }

std::string FormatBlock(const std::string& label, const std::string& lemma, const std::vector<Synset>& synsets) {
  std::string out = label;
  int n = 0;
  for (const auto& s : synsets) {
    out += "\\n" + std::to_string(++n) + ". " + s.definition;
    std::vector<std::string> others;
    for (const auto& w : s.words) {
      std::string lower = w;
      for (auto& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (lower != lemma) others.push_back(DisplayWord(w));
    }
    if (!others.empty()) {
      out += " (=";
      for (std::size_t i = 0; i < others.size(); ++i) out += (i ? ", " : " ") + others[i];
      out += ")";
    }
    for (const auto& e : s.examples) out += "\\n    \"" + e + "\"";
  }
  return out;
}

}  // namespace databuild::lexical
