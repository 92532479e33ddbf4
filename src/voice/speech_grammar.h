#pragma once
// What the recogniser may hear: the word list, the command grammar written from it, and what
// the decoder needs (a JSGF grammar and a pronunciation dictionary).
//
// There is no Mandarin acoustic model to be had, so the words are heard through the English one:
// each pinyin syllable is spelled in the English phone set (zhong -> JH UH NG). Words whose
// pinyin sounds alike (他/她) cannot be told apart; the grammar only has to tell the listed
// words from each other and from other speech.
#include <functional>
#include <string>
#include <vector>

namespace zintra::voice {

// The words of a list file: lines trimmed, empty and repeated lines dropped, order kept.
std::vector<std::string> ReadWordList(const std::string& listPath);
bool WriteWordList(const std::string& listPath, const std::vector<std::string>& words);

// The command grammar of the words, one top-level rule per word (rule CMD<i> for word i).
std::string CommandGrammarXml(const std::vector<std::string>& words);
// Writes the grammar of the list file's words to `xmlPath`; false, writing nothing, when the
// list file does not exist or the grammar cannot be written.
bool BuildCommandGrammar(const std::string& listPath, const std::string& xmlPath);
// The phrases of a command grammar in rule order; empty for a missing or foreign file.
std::vector<std::string> GrammarWords(const std::string& xmlPath);

std::string XmlUnescape(const std::string& text);

// One syllable of pinyin (tone marks, tone digits or none; "ü" or "v") in the English phone set;
// empty for what is not a pinyin syllable.
std::vector<std::string> PinyinPhones(const std::string& syllable);
// The phones of a reading of several syllables separated by blanks; empty when any syllable is
// not pinyin.
std::vector<std::string> ReadingPhones(const std::string& reading);

// The decoder's inputs for a list of words. Word i is the dictionary entry "w<i>"; a word
// whose reading gives no phones is left out of both (its index is then never heard).
struct DecoderGrammar {
  std::string jsgf;
  std::string dictionary;
  std::vector<int> included;  // indexes of the words that made it in
};
// `readingOf` gives a word's pinyin (blank-separated syllables).
DecoderGrammar MakeDecoderGrammar(const std::vector<std::string>& words,
                                  const std::function<std::string(const std::string&)>& readingOf);

}  // namespace zintra::voice
