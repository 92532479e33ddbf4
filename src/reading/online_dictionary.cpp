#include "reading/online_dictionary.h"

#include "core/gbk_text.h"
#include "core/text_file.h"

namespace zintra::reading {

std::size_t UrlEncodingTable::LoadIfSmall(const std::string& path) {
  if (pairs_.size() >= 1000) return pairs_.size();
  auto lines = ReadTrimmedLines(path);
  if (!lines) return pairs_.size();
  pairs_.clear();
  for (const auto& line : *lines) {
    const auto gap = line.find("  ");
    if (gap == std::string::npos) continue;
    std::string encoded = gbk::Trim(line.substr(0, gap));
    std::string text = gbk::Trim(line.substr(gap + 2));
    if (!text.empty()) pairs_.emplace_back(std::move(encoded), std::move(text));
  }
  return pairs_.size();
}

std::string PercentEncode(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string UrlEncodingTable::Encode(const std::string& word) const {
  // One pass from left to right: an encoded form never takes part in a later replacement,
  // which a table holding digits or letters as texts would otherwise corrupt.
  std::string out;
  std::string plain;
  std::size_t pos = 0;
  while (pos < word.size()) {
    const std::pair<std::string, std::string>* hit = nullptr;
    for (const auto& pair : pairs_)
      if (word.compare(pos, pair.second.size(), pair.second) == 0) {
        hit = &pair;
        break;
      }
    if (hit) {
      out += PercentEncode(plain);
      plain.clear();
      out += hit->first;
      pos += hit->second.size();
    } else {
      plain += word[pos++];
    }
  }
  return out + PercentEncode(plain);
}

std::string ChineseDictionaryUrl(const DictionarySettings& settings, const std::string& encodedWord) {
  return settings.chineseHost + "/s?wd=" + encodedWord + "&ptype=zici";
}

std::string EnglishDictionaryUrl(const DictionarySettings& settings, const std::string& word) {
  return settings.englishHost + "/dict/search?q=" + PercentEncode(word);
}

}  // namespace zintra::reading
