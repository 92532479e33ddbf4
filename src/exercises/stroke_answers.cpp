/*
 * Maps stroke names to keypad codes and back through two fixed lookup tables, and decides whether
 * a given stroke name answers an expected one. Matching rewrites both names into one variant
 * spelling, with 捺-for-点 as a one-way extra rule.
 */
#include "exercises/stroke_answers.h"

#include <utility>
#include <vector>

#include "core/gbk_text.h"

namespace zintra {

namespace {

using Pairs = std::vector<std::pair<const char*, const char*>>;

const Pairs& CodeTable() {
  static const Pairs table = {
      {"8", "点"},     {"89", "横"},     {"85", "竖"},     {"84", "撇"},         {"86", "捺"},
      {"48", "提"},    {"896", "横折"},  {"895", "横撇"},  {"856", "竖折"},      {"859", "竖提"},
      {"857", "竖钩"}, {"869", "斜钩"},  {"845", "撇折"},  {"842", "撇点"},      {"8968", "横折钩"},
      {"8569", "竖弯钩"}, {"8959", "横折提"}, {"8956", "横折弯"}, {"8562", "竖折撇"}, {"895635", "横撇弯钩"},
      {"89569", "横折弯钩"}, {"85635", "竖折折钩"}, {"89562", "横折折撇"},
  };
  return table;
}

// Names that share a code with one of the table's: the keypad cannot draw them apart.
const Pairs& ExtraCodes() {
  static const Pairs extra = {
      {"896", "竖弯"}, {"895", "横钩"}, {"857", "弯钩"}, {"869", "卧钩"}, {"895635", "横折折折钩"},
  };
  return extra;
}

std::string Canonical(std::string name) {
  // In this order: 横撇弯钩 must become 横折折折钩 before 横撇 turns into 横钩 inside it.
  static const Pairs replacements = {
      {"横撇弯钩", "横折折折钩"}, {"横撇", "横钩"}, {"弯钩", "竖钩"}, {"卧钩", "斜钩"}, {"竖弯", "竖折"},
  };
  // Both sides get the same rewrites, so 横撇 and 横钩 both come out as 横钩 and compare equal.
  for (const auto& [from, to] : replacements) name = gbk::ReplaceAll(name, from, to);
  return name;
}

}  // namespace

// Only the main table is searched, so 896 names 横折 and never its variant 竖弯.
std::string KeypadName(const std::string& code) {
  for (const auto& [c, name] : CodeTable())
    if (code == c) return name;
  return {};
}

// The main table is searched first, and the first name that matches gives the code.
std::string KeypadCode(const std::string& name) {
  for (const Pairs* table : {&CodeTable(), &ExtraCodes()})
    for (const auto& [code, n] : *table)
      if (name == n) return code;
  return {};
}

bool StrokeNamesMatch(const std::string& given, const std::string& expected) {
  // One way only: a 点 given for an expected 捺 falls through to Canonical, which leaves both names
  // unchanged, so it fails.
  if (given == "捺" && expected == "点") return true;
  return Canonical(given) == Canonical(expected);
}

}  // namespace zintra
