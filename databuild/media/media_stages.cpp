#include "stages.h"

#include "media/character_pictures.h"

namespace databuild {

std::vector<Stage> MediaStages() {
  return {media::CharacterPictureStage()};
}

}  // namespace databuild
