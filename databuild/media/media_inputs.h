#pragma once
#include <optional>
// What the media stages read from the stages before them: characters with their readings,
// character forms, selected phrases and phrase readings, all from AppData/Common.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "build_context.h"

namespace databuild::media {

struct CharacterRecord {
  std::string character;
  std::vector<std::string> readings;  // with tone marks, in the record's order
};

struct FormRecord {
  std::string character;
  std::vector<std::string> components;
  std::vector<std::vector<int>> strokeGroups;  // 1-based stroke numbers per component
};

std::string CharacterInfoPath(const BuildContext& ctx);
std::string FormPath(const BuildContext& ctx);
std::string SelectedPhrasePath(const BuildContext& ctx);
std::string PhraseStorePath(const BuildContext& ctx);
std::string PunctuationPath(const BuildContext& ctx);

// Each throws BuildError naming the file when it is missing.
std::vector<CharacterRecord> ReadCharacterInfo(const BuildContext& ctx);
std::vector<FormRecord> ReadForms(const BuildContext& ctx);
std::vector<std::string> ReadSelectedPhrases(const BuildContext& ctx);
// The punctuation marks that texts hold, one a line.
std::vector<std::string> ReadPunctuation(const BuildContext& ctx);
// Phrase -> reading without brackets, for every phrase of the phrase store; when `only` is
// not empty, for those phrases alone.
std::map<std::string, std::string> ReadPhraseReadings(const BuildContext& ctx, const std::set<std::string>& only = {});

// "[1,2,4]" or "[3-5]" (a group holding "-" is a range alone); every group of a line.
std::vector<std::vector<int>> ParseStrokeGroups(std::string_view line);

// The characters of the character records, then every component of the forms not yet named,
// each once, in that order: the set every character picture store covers.
// The content (column `column`) of the first row of a blob store keyed by `key`.
std::optional<std::string> ReadBlob(const std::string& store, const std::string& key, int column = 1);

std::vector<std::string> CharactersAndComponents(const std::vector<CharacterRecord>& info,
                                                 const std::vector<FormRecord>& forms);

}  // namespace databuild::media
