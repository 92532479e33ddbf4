#include "reading/shared_lexicon.h"

namespace zintra {

void SharedLexicon::Start(const ReferenceLists& lists) {
  if (future_.valid()) return;
  future_ = std::async(std::launch::async, [&lists] {
              return std::make_shared<const Lexicon>(Lexicon::From(lists));
            }).share();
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
