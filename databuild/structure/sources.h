#pragma once
// The open data sets the structure stages read: the component decompositions of the `hanzi`
// package (cjk-decomp), the stroke-name letters of `cnchar-order` and the levels of the
// standard character table (Unihan kTGH). Each loader throws BuildError naming a missing source.
#include <map>
#include <string>
#include <vector>

#include "build_context.h"

namespace databuild::structure {

// One cjk-decomp entry: "好:a(女,子)" gives layout "a" and components {女, 子}. Components that
// are not encoded characters appear as their decimal ids, as in the source.
struct Decomposition {
  std::string layout;
  std::vector<std::string> components;
};
using DecompositionTable = std::map<std::string, Decomposition>;

DecompositionTable LoadDecompositions(const BuildContext& ctx);
std::string DecompositionFile(const BuildContext& ctx);
// Parses the text of cjk-decomp (one "key:layout(c1,c2,...)" a line); exposed for tests.
DecompositionTable ParseDecompositions(const std::string& text);

// Stroke letters per character from cnchar-order ("好" -> "msjegj"), one letter per stroke.
std::map<std::string, std::string> LoadStrokeLetters(const BuildContext& ctx);
std::string StrokeLetterFile(const BuildContext& ctx);

// The standard table: character -> its number in the table (1..8105). Level 1 is 1..3500,
// level 2 3501..6500, level 3 the rest.
std::map<std::string, int> LoadStandardTable(const BuildContext& ctx);
std::string StandardTableFile(const BuildContext& ctx);
inline int StandardLevel(int number) { return number <= 3500 ? 1 : number <= 6500 ? 2 : 3; }

// True for a component token that names an encoded character rather than a cjk-decomp id.
bool IsCharacterToken(const std::string& token);

}  // namespace databuild::structure
