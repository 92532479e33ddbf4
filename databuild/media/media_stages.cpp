#include "stages.h"

#include "media/character_pictures.h"
#include "media/gifs.h"
#include "media/media_summary.h"
#include "media/movies.h"
#include "media/pinyin_pictures.h"
#include "media/shipped_files.h"
#include "media/sounds.h"
#include "media/stroke_steps.h"

namespace databuild {

// Separate stages, so that a change to one input rebuilds only what depends on it.
std::vector<Stage> MediaStages() {
  return {media::PinyinPictureStage(), media::CharacterPictureStage(), media::StrokeStepStage(), media::MovieStage(), media::GifStage(),
          media::SoundStage(), media::ShippedFileStage(),
          media::MediaSummaryStage()};
}

}  // namespace databuild
