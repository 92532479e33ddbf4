#pragma once
// HanZiBiHuaName.data (stroke names in stroke order), HanZiPartName.data (the palette's names
// and numbers) and SwfHanZi.data (the characters that get a stroke movie).
#include "build_context.h"

namespace databuild::structure {

Stage StrokeNamesStage();

}  // namespace databuild::structure
