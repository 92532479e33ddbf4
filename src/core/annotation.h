#pragma once
// Pinyin for a text: every dictionary phrase takes the phrase's reading first, every remaining
// character all the readings of its record; a reading that still holds "," marks a polyphonic
// character for the learner to settle.
#include <string>
#include <string_view>
#include <vector>

#include "core/lexicon.h"

namespace zintra {

struct Annotation {
  std::vector<std::string> tokens;    // one per character, punctuation mark, "#" (line) or "&" (space)
  std::vector<std::string> readings;  // parallel to tokens
};

class Annotator {
 public:
  Annotator(const Lexicon& lexicon, std::vector<std::string> punctuation);

  // The text with every phrase replaced by " " and its reading, then every recorded character
  // by " " and its readings (blanks inside them as "*"); anything else stays.
  std::string ToPinyin(const std::string& text) const;
  // Every recorded character, punctuation mark and filler on a line of its own.
  std::string SplitCharacters(const std::string& text) const;
  Annotation AnnotateText(const std::string& text) const;
  // The readings line of the token's character record, or empty.
  std::string ReadingsOf(const std::string& token) const;

  // The copybook's pinyin box: token "(" reading ")" per line.
  static std::string PinyinBox(const Annotation& a);
  // PinyinBox(AnnotateText(text)), byte for byte, made a piece of about `pieceBytes` at a time
  // (cut after line breaks) so that a long text needs memory for its box, not for its tokens.
  std::string PinyinBoxOf(const std::string& text, std::size_t pieceBytes = 64 * 1024) const;
  // False when a phrase, a record or a mark holds what a cut relies on: PinyinBoxOf then takes
  // the text whole.
  bool CutsIntoPieces() const { return cuttable_; }
  // True when the box still holds a choice between readings ("," after its first byte).
  static bool HasPolyphonicChoice(const std::string& box);
  // The reading view's annotation: each line cleaned of blanks and tabs, then its reading line.
  std::string AnnotateLines(const std::vector<std::string>& lines) const;

 private:
  // The tokens and the reading lines of a text before they are matched up, as views into the
  // two texts they were cut from.
  struct Lines {
    std::string split, reading;
    std::vector<std::string_view> tokens, readings;
  };
  void TokensAndReadings(const std::string& text, Lines& out) const;
  // Where the piece that starts at `from` ends.
  std::size_t NextCut(const std::string& text, std::size_t from, std::size_t pieceBytes) const;

  const Lexicon& lexicon_;
  std::vector<std::string> punctuation_;
  bool cuttable_ = false;  // a text may be annotated piece by piece
};

// Runs of 5, then 4, 3 and 2 blanks made one (what the reading texts need).
std::string CollapseBlanks(std::string text);

}  // namespace zintra
