#pragma once
// "选读音": for every character whose annotation still offers several readings, the reading it
// has in its context. The annotation's phrases already settle the characters they hold; a
// character left open stands alone, and takes its first reading, the usual one.
#include <string>
#include <vector>

#include "core/annotation.h"
#include "core/lexicon.h"

namespace zintra {

// The alternatives of an annotation reading ("le,*liǎo" gives "le" and "liǎo").
std::vector<std::string> ReadingAlternatives(const std::string& reading);

// Parallel to the annotation's tokens: the proposed reading of each token with a choice, empty
// for every other token. The lexicon is the one the annotation was made with.
std::vector<std::string> ProposeReadings(const Lexicon& lexicon, const Annotation& annotation);

// The annotation with every proposal taken.
Annotation WithProposals(const Annotation& annotation, const std::vector<std::string>& proposals);

}  // namespace zintra
