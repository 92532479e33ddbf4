#pragma once
// Picking the characters and the dictionary phrases out of a text, and the small list
// transformations of the catalogue's commands.
#include <cstdint>
#include <string>
#include <vector>

#include "core/lexicon.h"

namespace zintra {

// Positions are GB18030 byte offsets; these are the largest the extractions consider.
constexpr std::size_t kCharacterSlots = 100000;
constexpr std::size_t kPhraseLastStart = 9998;

// The distinct characters of the text that have a character record, in order of first
// appearance. A character first seen at byte 100,000 or later is left out.
std::vector<std::string> ExtractCharacters(const Lexicon& lexicon, const std::string& text);

// The dictionary phrases of the text: longest phrases claim their places first, a phrase inside
// one already found is skipped, and the result is ordered longest first (see SortLongestFirst).
std::vector<std::string> ExtractPhrases(const Lexicon& lexicon, const std::string& text);

// Selection sort by GB18030 length, longest first: for each position the first longest of the
// rest is swapped into it, so equal lengths do not keep their order. Runs in O(n log n).
void SortLongestFirst(std::vector<std::string>& items);
// The same selection sort by ascending key (the phrase choice's difficulty).
template <typename T>
void SelectionSortAscending(std::vector<T>& items, const std::vector<std::size_t>& keys);

// Random order by slot probing; the generator is reseeded with (seconds + a * a) before the
// a-th probe of each item, so one list shuffled twice within one second comes out the same.
std::vector<std::string> ShuffleList(const std::vector<std::string>& list, std::int64_t seconds);
std::vector<std::string> ShuffleList(const std::vector<std::string>& list);

// Phrase choice for the phrase-list commands.
struct PhraseChoice {
  int counts[3] = {0, 0, 0};  // phrases of two, three and four characters per character
};
// Appends to `chosen` the phrases chosen for character `c` from `source` (in source order),
// easiest first, where difficulty is the width left after deleting every easy character.
void ChoosePhrasesFor(const std::string& c, const std::vector<std::string>& source,
                      const std::vector<std::string>& easyCharacters, const PhraseChoice& choice,
                      std::vector<std::string>& chosen);

// The reference character: the one with the highest level (first of equals); empty when every
// level is 0.
template <typename LevelFn>
std::string ReferenceCharacter(const std::vector<std::string>& characters, LevelFn levelOf) {
  std::string best;
  int bestLevel = 0;
  for (const auto& c : characters) {
    const int level = levelOf(c);
    if (level > bestLevel) {
      bestLevel = level;
      best = c;
    }
  }
  return best;
}

// Example sentences for the lines of a box: every line of at least four bytes is a phrase, and
// gets at most `perPhrase` sentences that contain it, in list order. `phrases` receives the
// phrases searched for.
std::string SentencesForLines(const std::string& box, const std::vector<std::string>& sentences,
                              std::vector<std::string>* phrases, std::size_t perPhrase = 2);

// Five passes of: distinct lines longer than one byte, shuffled.
std::string ShuffleLines(const std::string& box, std::int64_t seconds);

// Lines joined, each followed by a line feed.
std::string JoinLines(const std::vector<std::string>& lines);

template <typename T>
void SelectionSortAscending(std::vector<T>& items, const std::vector<std::size_t>& keysIn) {
  std::vector<std::size_t> keys = keysIn;
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    std::size_t best = i;
    for (std::size_t j = i + 1; j < items.size(); ++j)
      if (keys[j] < keys[best]) best = j;
    std::swap(items[i], items[best]);
    std::swap(keys[i], keys[best]);
  }
}

}  // namespace zintra
