#pragma once
// The phrase dictionary and the character records in the shape that extraction and
// annotation need: a prefix trie over the phrases, so that a text is scanned once rather than
// once per dictionary entry, and a table from each character to its record.
//
// Everything lives in one flat image of fixed-width arrays, the same bytes whether the image
// was just built from the lists or mapped from the prebuilt lexicon file that databuild
// writes: a start that finds the file current uses it in place, without reading a store.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/lexicon_sources.h"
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

// A list of strings laid out flat: offsets, then the bytes.
class StringTable {
 public:
  StringTable() = default;
  StringTable(const std::uint32_t* offsets, const char* bytes, std::size_t count)
      : offsets_(offsets), bytes_(bytes), count_(count) {}
  std::size_t size() const { return count_; }
  std::string_view operator[](std::size_t i) const {
    return {bytes_ + offsets_[i], static_cast<std::size_t>(offsets_[i + 1] - offsets_[i])};
  }
  std::vector<std::string> ToVector() const;

 private:
  const std::uint32_t* offsets_ = nullptr;
  const char* bytes_ = nullptr;
  std::size_t count_ = 0;
};

class Lexicon {
 public:
  // The current layout of the image; a file of another version is rebuilt, never read.
  static constexpr std::uint32_t kFormatVersion = 1;

  Lexicon();
  // Phrases longest first with their readings (parallel lists), the six-line records and the
  // punctuation list; `sources` is written into the image for the file's staleness check.
  Lexicon(const std::vector<std::string>& phrases, const std::vector<std::string>& readings,
          const std::vector<std::string>& characterRecords, const std::vector<std::string>& punctuation = {},
          const LexiconFingerprints& sources = {});
  // The lists' prebuilt lexicon, or one built from them.
  static Lexicon From(const ReferenceLists& lists);

  // Why an image was refused.
  enum class ImageState { Ready, Damaged, OtherVersion };
  // Takes a finished image (a mapped file, usually) after checking its checksum and layout;
  // `owner` keeps the bytes alive for as long as any copy of the lexicon exists. Returns an
  // empty lexicon and the reason when the image cannot be used.
  static Lexicon FromImage(std::shared_ptr<const void> owner, std::string_view image, ImageState* state);

  std::size_t phraseCount() const { return phrases_.size(); }
  std::string_view phrase(std::size_t i) const { return phrases_[i]; }
  std::string_view phraseReading(std::size_t i) const { return readings_[i]; }
  std::size_t phraseWidth(std::size_t i) const;

  // Every occurrence of every phrase in the text (overlapping ones included).
  std::vector<PhraseMatch> FindAll(const CodePointText& text) const;
  // True when some phrase holds the code point (a text can be cut where no phrase can cross).
  bool InSomePhrase(char32_t cp) const;

  // The record index of a character, or -1 when it has no record. A character that has
  // several records counts by its first.
  int RecordOf(char32_t cp) const;
  // The readings line of a record, as stored (trimmed).
  std::string_view RecordReadings(int record) const { return recordReadings_[static_cast<std::size_t>(record)]; }
  std::size_t recordCount() const { return recordReadings_.size(); }

  // The lists the image was made from, for the start's reference lists.
  const StringTable& phraseTable() const { return phrases_; }
  const StringTable& readingTable() const { return readings_; }
  const StringTable& characterRecordLines() const { return recordLines_; }
  const StringTable& punctuation() const { return punctuation_; }

  // The whole image (what the lexicon file holds) and the store fingerprints written into it.
  std::string_view image() const { return image_; }
  LexiconFingerprints sources() const;

 private:
  // Points the tables into image_; false when the layout does not hold together.
  bool Attach();
  std::uint32_t Child(std::uint32_t node, char32_t cp) const;

  std::shared_ptr<const void> owner_;
  std::string_view image_;
  StringTable phrases_, readings_, recordReadings_, recordLines_, punctuation_;
  // Trie: the edges of node n are [edgeStart_[n], edgeStart_[n + 1]) of edgeCp_/edgeChild_,
  // sorted by code point; the root's children of the basic plane are also in rootChild_.
  const std::uint32_t* edgeStart_ = nullptr;
  const std::int32_t* terminal_ = nullptr;
  const std::uint32_t* edgeCp_ = nullptr;
  const std::uint32_t* edgeChild_ = nullptr;
  const std::uint32_t* rootChild_ = nullptr;  // 65,536 entries, 0 for none
  const std::uint8_t* inPhrase_ = nullptr;    // 65,536 entries: the code point is in a phrase
  std::size_t nodeCount_ = 0;
  // Records: the first record of each basic-plane character, then (code point, record) pairs
  // of the other planes sorted by code point.
  const std::int32_t* recordOfBmp_ = nullptr;
  const std::uint32_t* recordOfAstral_ = nullptr;
  std::size_t astralRecords_ = 0;
};

// A fast 64-bit content hash (not cryptographic): for checksums of images and stores.
std::uint64_t HashBytes(std::string_view bytes, std::uint64_t seed = 0);

}  // namespace zintra
