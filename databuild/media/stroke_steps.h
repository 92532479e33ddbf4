#pragma once
// HanZiBiHuaPng.data: stroke-order steps. Key: the character and the step in four digits
// ("好0003" shows strokes 1 to 3, the third in red).
#include <QImage>

#include "build_context.h"
#include "media/glyph_source.h"

namespace databuild::media {

std::string StepKey(const std::string& character, int step);
QImage DrawStrokeStep(const Glyph& glyph, int step);  // step from 1 to the stroke count

Stage StrokeStepStage();

}  // namespace databuild::media
