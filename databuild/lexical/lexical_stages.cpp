#include "stages.h"

namespace databuild {

// Filled as the stages of this group are written.
std::vector<Stage> LexicalStages() { return {}; }

}  // namespace databuild
