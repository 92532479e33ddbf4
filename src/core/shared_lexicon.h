#pragma once
// The one lexicon of the running program. Usually the start found the prebuilt lexicon file
// current and the lexicon is ready at once; otherwise building it from the full reference lists
// takes about half a second, so start-up hands the work to a helper thread (which also writes
// the file again) and the first user waits for it.
#include <future>
#include <memory>

#include "core/lexicon.h"
#include "core/reference_lists.h"

namespace zintra {

class SharedLexicon {
 public:
  // The lists' prebuilt lexicon, or one built from copies of the lists on a helper thread (a
  // second start replaces the first).
  void Start(const ReferenceLists& lists);
  // Takes a ready lexicon (tests, the command line).
  void Set(Lexicon lexicon);
  // Waits for the build when it still runs; an empty lexicon when nothing was started.
  const Lexicon& Get();
  bool started() const { return future_.valid(); }

 private:
  std::shared_future<std::shared_ptr<const Lexicon>> future_;
};

}  // namespace zintra
