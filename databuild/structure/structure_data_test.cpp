// The structure files of the builder's test profile, read as the program reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/gbk_text.h"
#include "core/text_file.h"
#include "structure/stroke_palette.h"

namespace {

std::vector<std::string> Lines(const std::string& file) {
  const auto lines = zintra::ReadTrimmedLines(std::string(ZINTRA_TEST_DATA_DIR) + "/Common/" + file);
  EXPECT_TRUE(lines.has_value()) << file;
  auto out = lines.value_or(std::vector<std::string>{});
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// Stroke names per character, split at runs of blanks.
std::map<std::string, std::vector<std::string>> StrokeNames() {
  const auto lines = Lines("HanZiBiHuaName.data");
  EXPECT_EQ(lines.size() % 2, 0u);
  std::map<std::string, std::vector<std::string>> names;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    std::vector<std::string> list;
    for (const auto& n : zintra::gbk::Split(lines[i + 1], " "))
      if (!n.empty()) list.push_back(n);
    names[lines[i]] = list;
  }
  return names;
}

// "[1-3][4,6]" -> {{1,2,3},{4,6}}; a group holding "-" is a range a-b alone.
std::vector<std::vector<int>> Groups(const std::string& text) {
  std::vector<std::vector<int>> groups;
  std::size_t at = 0;
  while ((at = text.find('[', at)) != std::string::npos) {
    const std::size_t end = text.find(']', at);
    if (end == std::string::npos) break;
    const std::string inner = text.substr(at + 1, end - at - 1);
    std::vector<int> g;
    if (const auto dash = inner.find('-'); dash != std::string::npos) {
      for (int n = std::stoi(inner.substr(0, dash)); n <= std::stoi(inner.substr(dash + 1)); ++n) g.push_back(n);
    } else {
      for (const auto& n : zintra::gbk::Split(inner, ",")) g.push_back(std::stoi(n));
    }
    groups.push_back(g);
    at = end + 1;
  }
  return groups;
}

TEST(StructureData, FormsCoverEveryStrokeOnceWithComponentSizedGroups) {
  const auto names = StrokeNames();
  const auto lines = Lines("HanZiForm.data");
  ASSERT_EQ(lines.size() % 3, 0u);
  ASSERT_GE(lines.size() / 3, 30u);  // most of the test characters split
  std::map<std::string, std::pair<std::string, std::string>> records;
  for (std::size_t i = 0; i + 2 < lines.size(); i += 3) {
    const std::string& ch = lines[i];
    records[ch] = {lines[i + 1], lines[i + 2]};
    const auto components = zintra::gbk::Split(lines[i + 1], ",");
    const auto groups = Groups(lines[i + 2]);
    ASSERT_EQ(components.size(), groups.size()) << ch;
    ASSERT_TRUE(names.count(ch)) << ch << " has forms but no stroke names";
    const int strokes = static_cast<int>(names.at(ch).size());
    std::vector<int> seen(strokes + 1, 0);
    for (std::size_t c = 0; c < groups.size(); ++c) {
      for (int s : groups[c]) {
        ASSERT_TRUE(s >= 1 && s <= strokes) << ch << " stroke " << s;
        ++seen[s];
      }
      // A component with stroke data of its own has as many strokes as its group.
      if (names.count(components[c]) && components.size() > 1)
        EXPECT_EQ(groups[c].size(), names.at(components[c]).size()) << ch << " component " << components[c];
    }
    for (int s = 1; s <= strokes; ++s) EXPECT_EQ(seen[s], 1) << ch << " stroke " << s;
  }
  // Known splits: side by side, an enclosure closed by its last stroke, a repeat.
  EXPECT_EQ(records["好"], (std::pair<std::string, std::string>{"女,子", "[1-3][4-6]"}));
  EXPECT_EQ(records["国"], (std::pair<std::string, std::string>{"囗,玉", "[1,2,8][3-7]"}));
  EXPECT_EQ(records["湖"], (std::pair<std::string, std::string>{"氵,胡", "[1-3][4-12]"}));
  EXPECT_EQ(records["林"], (std::pair<std::string, std::string>{"木,木", "[1-4][5-8]"}));
}

TEST(StructureData, StrokeNamesUseOnlyPaletteNamesAndMoviesHaveNames) {
  const auto names = StrokeNames();
  ASSERT_FALSE(names.empty());
  const std::set<std::string> palette(databuild::structure::StrokePalette().begin(),
                                      databuild::structure::StrokePalette().end());
  for (const auto& [ch, list] : names) {
    EXPECT_FALSE(list.empty()) << ch;
    for (const auto& n : list) EXPECT_TRUE(palette.count(n)) << ch << ": " << n;
  }
  EXPECT_EQ(names.at("好"), (std::vector<std::string>{"撇点", "撇", "横", "横撇", "竖钩", "横"}));
  EXPECT_EQ(names.at("氵"), (std::vector<std::string>{"点", "点", "提"}));

  const auto movies = Lines("SwfHanZi.data");
  ASSERT_FALSE(movies.empty());
  for (const auto& ch : movies)
    if (!ch.empty()) EXPECT_TRUE(names.count(ch)) << ch << " has a movie but no stroke names";
}

TEST(StructureData, PartNamesAreTheTwentyEightNumberedPairs) {
  const auto lines = Lines("HanZiPartName.data");
  ASSERT_EQ(lines.size(), 56u);
  std::set<std::string> seenNames;
  for (int n = 1; n <= 28; ++n) {
    const std::string& name = lines[2 * (n - 1)];
    EXPECT_EQ(lines[2 * (n - 1) + 1], std::to_string(n));
    EXPECT_EQ(databuild::structure::PaletteNumber(name), n) << name;
    EXPECT_TRUE(seenNames.insert(name).second) << name;
  }
}

TEST(StructureData, RelationsAndLookAlikesArePairsOfKeyAndList) {
  const auto relations = Lines("HanZiRelation.data");
  ASSERT_FALSE(relations.empty());
  ASSERT_EQ(relations.size() % 2, 0u);
  bool waterFamily = false;
  for (std::size_t i = 0; i + 1 < relations.size(); i += 2) {
    const auto members = zintra::gbk::Split(relations[i + 1], ",");
    EXPECT_GE(members.size(), 2u) << relations[i];
    if (relations[i] == "氵") {
      waterFamily = true;
      for (const char* ch : {"河", "湖", "海"})
        EXPECT_NE(std::find(members.begin(), members.end(), ch), members.end()) << ch;
    }
  }
  EXPECT_TRUE(waterFamily);

  const auto similar = Lines("HanZiSimilarWords.data");
  ASSERT_FALSE(similar.empty());
  ASSERT_EQ(similar.size() % 2, 0u);
  for (std::size_t i = 0; i + 1 < similar.size(); i += 2) {
    const auto list = zintra::gbk::Split(similar[i + 1], ",");
    EXPECT_FALSE(list.empty()) << similar[i];
    EXPECT_EQ(std::find(list.begin(), list.end(), similar[i]), list.end()) << similar[i] << " is its own look-alike";
    EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), list.size()) << similar[i];
  }
}

}  // namespace
