#pragma once
// The extraction and annotation steps done the direct way: every dictionary entry searched for
// and replaced through the whole text, one after another. Far too slow for the program; kept
// as the yardstick that the fast versions must agree with, in tests and benchmarks.
#include <string>
#include <vector>

namespace zintra::direct {

std::vector<std::string> ExtractCharacters(const std::vector<std::string>& records, const std::string& text);
std::vector<std::string> ExtractPhrases(const std::vector<std::string>& phrases, const std::string& text);
std::string ToPinyin(const std::vector<std::string>& phrases, const std::vector<std::string>& readings,
                     const std::vector<std::string>& records, const std::string& text);

}  // namespace zintra::direct
