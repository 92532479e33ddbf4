#include "stages.h"
#include "structure/forms.h"
#include "structure/similar.h"
#include "structure/stroke_names.h"

namespace databuild {

std::vector<Stage> StructureStages() {
  return {structure::StrokeNamesStage(), structure::FormsStage(), structure::SimilarStage()};
}

}  // namespace databuild
