#pragma once
// Cutting the paragraphs of the built-in texts into sentences.
#include <string>
#include <vector>

namespace databuild::lexical {

// Cuts after "。", "！", "？" and "；" (a closing quotation mark right after one stays with its
// sentence); pieces are trimmed and pieces of fewer than four characters are dropped.
std::vector<std::string> SplitSentences(const std::string& paragraph);

}  // namespace databuild::lexical
