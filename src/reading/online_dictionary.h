#pragma once
// The two online dictionaries of the dictionary window (CMiniHtmlDlg) and the table that turns
// Chinese characters into their percent-encoded form for the Chinese dictionary's address.
#include <string>
#include <utility>
#include <vector>

namespace zintra::reading {

struct DictionarySettings {
  // Whether the machine was online at start-up (the network state); the English lookup then
  // goes to the online dictionary first.
  bool online = false;
  // Hosts (scheme included) of the Chinese and the English online dictionary.
  std::string chineseHost = "https://hanyu.baidu.com";
  std::string englishHost = "https://cn.bing.com";
};

// Where the dictionary window navigates.
struct LookupTarget {
  bool localPage = false;  // `address` is a file path (QUrl::fromLocalFile), else a URL
  std::string address;
};

// AppData/Common/UTF8Url.data: lines of an encoded form, two blanks and the text it encodes.
class UrlEncodingTable {
 public:
  // Loads the table when it holds fewer than 1000 pairs (a missing or short file is tried
  // again at the next lookup). Returns the number of pairs.
  std::size_t LoadIfSmall(const std::string& path);
  void Add(std::string encoded, std::string text) { pairs_.emplace_back(std::move(encoded), std::move(text)); }
  std::size_t size() const { return pairs_.size(); }

  // The word with each text of the table replaced by its encoded form (the first pair in file
  // order that matches at a position wins); whatever the table does not cover is
  // percent-encoded as UTF-8, so the result is always a valid query value.
  std::string Encode(const std::string& word) const;

 private:
  std::vector<std::pair<std::string, std::string>> pairs_;
};

// Percent-encodes every byte outside A-Z a-z 0-9 - _ . ~ (UTF-8 bytes included).
std::string PercentEncode(const std::string& text);

// "<host>/s?wd=<encoded word>&ptype=zici"
std::string ChineseDictionaryUrl(const DictionarySettings& settings, const std::string& encodedWord);
// "<host>/dict/search?q=<word>" (the word as typed, percent-encoded for transport)
std::string EnglishDictionaryUrl(const DictionarySettings& settings, const std::string& word);

}  // namespace zintra::reading
