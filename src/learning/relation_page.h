#pragma once
// The relation page of the learning pane: the words built from a character and its components
// over their pinyin, the words of the characters related to it, and the chosen phrases with
// reading and explanation. Planning is quick and decides what is spoken; preparing the pictures
// and writing the page reads the stores and may run away from the user-interface thread.
#include <functional>
#include <string>
#include <vector>

#include "core/query_layer.h"
#include "learning/character_relations.h"

namespace zintra {
struct PathTable;
}

namespace zintra::learning {

// The lists the page is made from (the reference lists in memory).
struct RelationLists {
  const std::vector<std::string>& forms;
  const std::vector<std::string>& relations;
  const std::vector<std::string>& basicPhrases;
  const std::vector<std::string>& selectedPhrases;
};

struct RelationPlan {
  enum class Outcome { NoWords, Mismatch, Page };
  Outcome outcome = Outcome::NoWords;
  std::string character;
  std::string groupKey;
  std::vector<std::string> components;
  std::vector<std::string> related;
  // The words text, then "。" and the related words once those lined up.
  std::string spokenText;
  CellLines words, relatedLines;
};

inline constexpr const char* kRelationMismatch = "获取关联汉字失败！";

RelationPlan PlanRelations(const RelationLists& lists, const Annotator& annotator, const DistinctCharacters& distinct,
                           const std::string& c);

// A phrase's reading and the explanation to show.
using PhraseExplainer = std::function<PhraseEntry(const std::string&)>;

// The page text (UTF-8, one line per entry) for a planned page at browser width `width`.
std::vector<std::string> RelationPageLines(const RelationPlan& plan, int width,
                                           const std::vector<std::string>& selectedPhrases,
                                           const PhraseExplainer& explain);

// Extracts every cell's picture (with the fallbacks) and writes the page file; false when the
// page could not be written.
bool WriteRelationPage(const RelationPlan& plan, int width, const RelationLists& lists, QueryLayer& query,
                       const PhraseExplainer& explain);

// The names of the word cells' pictures ("BasicPinYin3.png", "BasicHanZi3.png").
std::string BasicPinyinPicture(const PathTable& paths, int line);
std::string BasicHanziPicture(const PathTable& paths, int line);

}  // namespace zintra::learning
