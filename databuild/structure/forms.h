#pragma once
// HanZiForm.data (components and their stroke groups) and HanZiRelation.data (component
// families of level-1 characters).
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "build_context.h"
#include "structure/geometry.h"
#include "structure/sources.h"

namespace databuild::structure {

Stage FormsStage();

// How a cjk-decomp entry is split: the arrangement and the components in writing order (a
// repeat such as r3tr(木) becomes 木,木,木). nullopt for entries that are no plain arrangement
// of components (a modified form, a reflection, a stroke-built shape, components that share or
// cross strokes).
struct Plan {
  Arrangement arrangement = Arrangement::Free;
  std::vector<std::string> components;
};
std::optional<Plan> PlanOf(const Decomposition& d);

// Stroke letters (cnchar-order's, one a stroke) for shapes that cnchar-order lacks, mostly
// components such as 氵 or 扌: read off the first character of the standard table whose forms
// split gives the shape a group, as the letters of that group's strokes.
std::map<std::string, std::string> BorrowStrokeLetters(const BuildContext& ctx,
                                                       const std::map<std::string, std::string>& letters,
                                                       const std::set<std::string>& wanted);

// "[1-3]" for a run of three or more strokes, "[1,2,8]" otherwise, "[4]" for one stroke.
std::string GroupText(const std::vector<int>& group);

}  // namespace databuild::structure
