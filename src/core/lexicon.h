#pragma once
// The phrase dictionary and the character records in the shape that extraction and
// annotation need: a prefix trie over the phrases, so that a text is scanned once rather than
// once per dictionary entry, and a map from each character to its record.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/reference_lists.h"

namespace zintra {

// A text as code points, with the GB18030 byte offset at which each one starts.
struct CodePointText {
  std::vector<char32_t> cps;
  std::vector<std::size_t> gbkOffset;  // one more entry than cps: the total width last
  explicit CodePointText(std::string_view utf8);
};

// A phrase occurrence: the code-point range [start, start + length) and the phrase's index in
// the dictionary's priority order (longest first, then stored order).
struct PhraseMatch {
  std::uint32_t start;
  std::uint32_t length;
  std::uint32_t phrase;
};

class Lexicon {
 public:
  Lexicon() = default;
  // Phrases longest first with their readings (parallel lists), and the six-line records.
  Lexicon(const std::vector<std::string>& phrases, const std::vector<std::string>& readings,
          const std::vector<std::string>& characterRecords);
  static Lexicon From(const ReferenceLists& lists) {
    return Lexicon(lists.phrases, lists.phraseReadings, lists.characterRecords);
  }

  std::size_t phraseCount() const { return phrases_.size(); }
  const std::string& phrase(std::size_t i) const { return phrases_[i]; }
  const std::string& phraseReading(std::size_t i) const { return readings_[i]; }
  std::size_t phraseWidth(std::size_t i) const { return widths_[i]; }

  // Every occurrence of every phrase in the text (overlapping ones included).
  std::vector<PhraseMatch> FindAll(const CodePointText& text) const;

  // The record index of a character, or -1 when it has no record. A character that has
  // several records counts by its first.
  int RecordOf(char32_t cp) const;
  // The readings line of a record, as stored (trimmed).
  const std::string& RecordReadings(int record) const { return recordReadings_[static_cast<std::size_t>(record)]; }
  std::size_t recordCount() const { return recordReadings_.size(); }

 private:
  std::vector<std::string> phrases_, readings_;
  std::vector<std::size_t> widths_;
  // Trie: edge (node, code point) -> child; terminal phrase per node (-1 for none).
  std::unordered_map<std::uint64_t, std::uint32_t> edges_;
  std::vector<std::int32_t> terminal_;
  std::unordered_map<char32_t, int> recordOf_;
  std::vector<std::string> recordReadings_;
};

}  // namespace zintra
