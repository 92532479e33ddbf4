#include "core/shared_lexicon.h"

#include "core/lexicon_file.h"

namespace zintra {

void SharedLexicon::Start(const ReferenceLists& lists) {
  if (lists.prebuiltLexicon) {
    std::promise<std::shared_ptr<const Lexicon>> ready;
    ready.set_value(lists.prebuiltLexicon);
    future_ = ready.get_future().share();
    return;
  }
  // The helper works on its own copies: nothing it reads can change or go away under it.
  future_ = std::async(std::launch::async,
                       [phrases = lists.phrases, readings = lists.phraseReadings, records = lists.characterRecords,
                        punctuation = lists.punctuation, sources = lists.lexiconSources,
                        rebuildPath = lists.lexiconRebuildPath] {
                         auto lexicon = std::make_shared<const Lexicon>(phrases, readings, records, punctuation, sources);
                         // The next start maps this instead of building it again.
                         if (!rebuildPath.empty()) WriteLexiconFile(rebuildPath, *lexicon);
                         return lexicon;
                       })
                .share();
}

void SharedLexicon::Set(Lexicon lexicon) {
  std::promise<std::shared_ptr<const Lexicon>> ready;
  ready.set_value(std::make_shared<const Lexicon>(std::move(lexicon)));
  future_ = ready.get_future().share();
}

const Lexicon& SharedLexicon::Get() {
  static const Lexicon empty;
  if (!future_.valid()) return empty;
  return *future_.get();
}

}  // namespace zintra
