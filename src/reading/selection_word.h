#pragma once
// The word that a double click in the reading view looks up.
#include <optional>
#include <string>

namespace zintra::reading {

// The selection cut at its first line break or tab (when one follows the first character),
// brackets, commas, full stops, "!", "\"" and "?" blanked, trimmed. Nothing when the result
// is empty, holds Chinese punctuation or any character outside ASCII: Chinese words are not
// looked up this way.
std::optional<std::string> EnglishWordFromSelection(const std::string& selected);

}  // namespace zintra::reading
