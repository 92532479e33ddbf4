#pragma once
// The reference lists that extraction, annotation and the exercises scan for every text; they
// are read once at start and kept in memory.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/lexicon_sources.h"
#include "core/path_table.h"

namespace zintra {

class Lexicon;

struct ReferenceLists {
  // The phrase dictionary as two parallel lists, longest phrase first; readings without "[" "]".
  std::vector<std::string> phrases;
  std::vector<std::string> phraseReadings;
  // HanZiInfo.data as lines: records of six lines (character, readings, radical, strokes,
  // synonyms, antonyms).
  std::vector<std::string> characterRecords;
  std::vector<std::string> basicPhrases;
  std::vector<std::string> selectedPhrases;
  std::vector<std::string> forms;
  std::vector<std::string> relations;
  std::vector<std::string> punctuation;
  std::vector<std::string> pinyinConfuse;
  std::vector<std::string> movieCharacters;
  // Loaded in the second start-up step.
  std::vector<std::string> partNames;

  // The prebuilt lexicon, when its file was current at start: the character records and the
  // punctuation above are copied out of it (the phrases only on demand) and no store is read. Otherwise `lexiconState` says why not; the lexicon is then
  // built from the lists and, when `lexiconRebuildPath` is set, written there for the next start.
  std::shared_ptr<const Lexicon> prebuiltLexicon;
  LexiconFileState lexiconState = LexiconFileState::Missing;
  std::string lexiconRebuildPath;
  LexiconFingerprints lexiconSources{};

  // The phrase dictionary and its readings, whichever way they were loaded: with a prebuilt
  // lexicon `phrases` and `phraseReadings` stay empty (366,455 strings are not worth making at
  // every start) and these copy them out of it on first use. Safe from any thread.
  const std::vector<std::string>& Phrases() const;
  const std::vector<std::string>& PhraseReadings() const;

  // Loads the lists of the start in their fixed order; a missing file leaves its list empty.
  // The phrase dictionary, the character records and the punctuation come from the prebuilt
  // lexicon when it is current, else from their stores.
  void LoadAtStart(const PathTable& paths);
  void LoadPartNames(const PathTable& paths);
  void Clear();

 private:
  struct PhrasesOnDemand {
    std::once_flag made;
    std::vector<std::string> phrases, readings;
  };
  const PhrasesOnDemand& OnDemand() const;
  std::shared_ptr<PhrasesOnDemand> onDemand_ = std::make_shared<PhrasesOnDemand>();
};

// The phrase dictionary store, longest phrase first (ties in stored order).
void LoadPhraseDictionary(const std::string& storePath, std::vector<std::string>& phrases,
                          std::vector<std::string>& readings);

}  // namespace zintra
