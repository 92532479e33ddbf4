#include "stages.h"

namespace databuild {

// Filled as the stages of this group are written.
std::vector<Stage> StructureStages() { return {}; }

}  // namespace databuild
