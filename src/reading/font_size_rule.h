#pragma once
// The reading view's font-size combo ("字号", ID_FONT_FONTSIZE): the typed text becomes a height in twips.
#include <string>
#include "kernel/command_ids.h"

namespace zintra::reading {

inline constexpr const char* kFontSizeRefusal = "The number must be between 1 and 1638.";

struct FontSizeDecision {
  bool refused = false;
  // When refused: the combo shows the current size again and the notice (kind 1, 5 s) is
  // posted.
  std::string comboText;
  // When accepted with a height above 0: the new height and the stored size (whole points).
  bool apply = false;
  int heightTwips = 0;
  int fontSize = 0;
};

// `text` may have blanks and tabs around a decimal number of points; the height is
// trunc(points × 20) twips, a negative number counting as 0. Refused: not a number, a height of
// 1 to 49 twips, or above 32760. A height of 0 is accepted and changes nothing.
FontSizeDecision ReadFontSizeText(const std::string& text, int currentHeightTwips);

// The combo text of a height: whole points, or one decimal for an odd number of half points.
std::string FontSizeComboText(int heightTwips);

}  // namespace zintra::reading
