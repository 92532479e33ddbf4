#include "stages.h"

namespace databuild {

// Filled as the stages of this group are written.
std::vector<Stage> MediaStages() { return {}; }

}  // namespace databuild
