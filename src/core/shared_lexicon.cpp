#include "core/shared_lexicon.h"

namespace zintra {

void SharedLexicon::Start(const ReferenceLists& lists) {
  // The helper works on its own copies: nothing it reads can change or go away under it.
  future_ = std::async(std::launch::async,
                       [phrases = lists.phrases, readings = lists.phraseReadings, records = lists.characterRecords] {
                         return std::make_shared<const Lexicon>(phrases, readings, records);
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
