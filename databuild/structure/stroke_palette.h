#pragma once
// The 28 stroke types of the stroke palette and the naming of a character's strokes with them.
// The palette lays out seven types to a row; a type's number is its position (1 to 28), the
// same number as its picture png/bihua/N.png.
#include <optional>
#include <string>
#include <vector>

#include "structure/geometry.h"

namespace databuild::structure {

const std::vector<std::string>& StrokePalette();
// 1..28, or 0 for a name that is not in the palette.
int PaletteNumber(const std::string& name);

// The palette name of a stroke written with cnchar-order's letter `letter`. The source merges
// a few pairs of types under one letter; the stroke's median decides between them, and
// `inEarComponent` (the character contains 阝) decides 横撇弯钩 against 横折折折钩.
// nullopt for a letter the source does not define.
std::optional<std::string> PaletteNameOf(char letter, const Polyline& median, bool inEarComponent);

}  // namespace databuild::structure
