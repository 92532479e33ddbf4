#pragma once
// "选读音": for every character whose annotation still offers several readings, the reading it
// has in its context. A dictionary phrase that covers the character (the annotation took a
// neighbouring phrase instead, so the character was left open) gives its reading there;
// otherwise the character's first reading, the usual one, stands.
#include <string>
#include <vector>

#include "core/annotation.h"
#include "core/lexicon.h"

namespace zintra {

// The alternatives of an annotation reading ("le,*liǎo" gives "le" and "liǎo").
std::vector<std::string> ReadingAlternatives(const std::string& reading);

// Parallel to the annotation's tokens: the proposed reading of each token with a choice, empty
// for every other token.
std::vector<std::string> ProposeReadings(const Lexicon& lexicon, const Annotation& annotation);

// The annotation with every proposal taken.
Annotation WithProposals(const Annotation& annotation, const std::vector<std::string>& proposals);

}  // namespace zintra
