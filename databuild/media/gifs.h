#pragma once
// HanZiGif.data: an animated GIF per character with stroke data, the character written stroke
// by stroke along its centre lines over a grey copy of itself.
#include <string>

#include "build_context.h"
#include "media/glyph_source.h"

namespace databuild::media {

std::string DrawCharacterGif(const Glyph& glyph);

Stage GifStage();

}  // namespace databuild::media
