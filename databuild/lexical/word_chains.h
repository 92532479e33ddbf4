#pragma once
// Word chains for the chain game: each word begins with the last character of the one before.
#include <string>
#include <vector>

namespace databuild::lexical {

// One chain for every character that begins a word, in the order in which the characters first
// begin a word of `words` (most wanted words first). A chain starts with the first word that
// begins with its character and goes on, up to `maxWords` words, with the first word not yet in
// the chain that begins with the last character of the word before.
std::vector<std::vector<std::string>> BuildChains(const std::vector<std::string>& words, std::size_t maxWords);

// The file form: the words of each chain on lines of their own, "***" after each chain.
std::vector<std::string> ChainLines(const std::vector<std::vector<std::string>>& chains);

}  // namespace databuild::lexical
