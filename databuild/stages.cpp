/*
 * Joins the lexical, structure and media stage groups, in that order, into the one list the build
 * runs.
 */
#include "stages.h"

namespace databuild {

std::vector<Stage> AllStages() {
  std::vector<Stage> all;
  for (auto group : {LexicalStages, StructureStages, MediaStages})
    for (auto& s : group()) all.push_back(std::move(s));
  return all;
}

}  // namespace databuild
