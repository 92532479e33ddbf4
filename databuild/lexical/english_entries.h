#pragma once
// Reading WordNet's index and data lines and writing a word's dictionary text.
#include <set>
#include <string>
#include <vector>

namespace databuild::lexical {

struct IndexEntry {
  std::string lemma;                  // as WordNet writes it: lower case, "_" between words
  std::vector<std::size_t> offsets;   // byte offsets of its synsets in the data file
};
// "cat n 8 5 @ ~ #m + ; 8 1 02121620 10153414 ..." (an empty lemma when malformed)
IndexEntry ParseIndexLine(const std::string& line);

struct Synset {
  std::vector<std::string> words;     // "_" between words
  std::string definition;
  std::vector<std::string> examples;  // without their quotes
};
// "02121620 05 n 02 cat 0 true_cat 0 003 @ ... | feline mammal ...; \"example\""
Synset ParseDataLine(const std::string& line);

// One part of speech of a word: the label, then a numbered line per sense with its other
// words, then its examples; lines are separated by the two characters backslash and n.
std::string FormatBlock(const std::string& label, const std::string& lemma, const std::vector<Synset>& synsets);

// "_" -> " "; WordNet's adjective markers such as "(a)" are dropped.
std::string DisplayWord(const std::string& wordNetWord);
// The store keeps "'" as "*".
std::string StoredForm(const std::string& text);

}  // namespace databuild::lexical
