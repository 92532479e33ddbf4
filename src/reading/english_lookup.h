#pragma once
// The local English dictionary: AppData/Common/EngBaseDict.data, table oxford7(keyword,
// detailtxt), an apostrophe stored as "*" and line breaks as the two characters "\n".
// A word that is not stored is tried in simpler forms (cats → cat, studies → study,
// making → make); the entry found is written as a small page for the dictionary window.
#include <optional>
#include <string>
#include <vector>

#include "reading/online_dictionary.h"

namespace zintra::reading {

// The forms tried for w, in order: w; w with a leading capital lowered; w less a final "s" or
// "d"; less a final "es" or "ed"; "ies" → "y"; less "ing"; "ing" → "e". Every form after the
// first is made from w as given, so "Cats" is tried as "cats" but never as "cat".
std::vector<std::string> EnglishWordForms(const std::string& word);

// The detail text of the first form of `word` that the store holds, as stored.
std::optional<std::string> LookupEnglishDetail(const std::string& storePath, const std::string& word);

// The page for a stored detail text: "*" back to "'", each "\n" mark a line break.
std::string EnglishEntryPage(const std::string& detail);

// The local lookup: when a form of the word is stored, writes its page to `pagePath`
// (AppData/temp/dictword.html) and returns true.
bool LookupEnglishLocal(const std::string& storePath, const std::string& word, const std::string& pagePath);

// Where the dictionary window goes for an English word: online, the English dictionary;
// offline, the local page when the word is found (written by then), else the English
// dictionary.
LookupTarget EnglishLookupTarget(const std::string& word, const DictionarySettings& settings,
                                 const std::string& storePath, const std::string& pagePath);

}  // namespace zintra::reading
