#pragma once
// What the prebuilt lexicon file records of the stores it was made from, and what a start
// found when it looked at the file.
#include <array>
#include <cstdint>

namespace zintra {

// What a store looked like when a lexicon image was made from it: size and modification time
// for the quick look, the content hash for the real one. A missing store has size kNoFile.
struct StoreFingerprint {
  static constexpr std::uint64_t kNoFile = ~std::uint64_t{0};
  std::uint64_t size = kNoFile;
  std::int64_t mtimeNs = 0;
  std::uint64_t hash = 0;
};
// The stores a lexicon is made from, in this order: phrase store, character records, punctuation.
constexpr std::size_t kLexiconSources = 3;
using LexiconFingerprints = std::array<StoreFingerprint, kLexiconSources>;

enum class LexiconFileState { Ready, Missing, OtherVersion, Damaged, Stale };

}  // namespace zintra
