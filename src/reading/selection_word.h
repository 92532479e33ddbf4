#pragma once
// The word that a double click in the reading view looks up, and the character the learner
// points at in a text box.
#include <optional>
#include <string>

namespace zintra::reading {

// The selection cut at its first line break or tab (when one follows the first character),
// brackets, commas, full stops, "!", "\"" and "?" blanked, trimmed. Nothing when the result
// is empty, holds Chinese punctuation or any character outside ASCII: Chinese words are not
// looked up this way.
std::optional<std::string> EnglishWordFromSelection(const std::string& selected);

// Around the caret of a text box: the selected text, and the one character on either side of
// the caret (empty at the ends of the text).
struct CaretText {
  std::string selection;
  std::string before;
  std::string after;
};

// The Chinese character the learner points at: a selection of exactly that one character, or
// without a selection the character after the caret (where a click on a character's left half
// puts it), else the one before it (a click on its right half). Nothing for punctuation,
// letters, or a selection of more than one character.
std::optional<std::string> PointedCharacter(const CaretText& caret);

}  // namespace zintra::reading
