#pragma once
// The reading view's format (font size, colours, face) as "默认值" sets it, and the reading-tab
// commands that stay disabled. The stored values live in UiSettings.
#include <array>
#include <string>

#include "core/ui_settings.h"

namespace zintra::reading {

struct ReadingFormat {
  int fontSize = 32;  // points; the character height is fontSize × 20 twips
  int textColor = Rgb(220, 220, 220);
  int backgroundColor = Rgb(83, 83, 83);
  std::string face = "楷体";
};

// "默认值" (32812).
inline ReadingFormat DefaultReadingFormat() { return {}; }

inline constexpr int ID_FONT_FONTSIZE = 32809;
inline constexpr int ID_FONT_COLOR = 32810;
inline constexpr int ID_BACK_COLOR = 32811;
inline constexpr int ID_UI_DEFAULT = 32812;

// Reading-tab items without a function: indent, centre, click modes, repeats, blank jump,
// sentence interval, character mode and play/pause.
inline constexpr std::array<int, 17> kDisabledReadingCommands = {
    32783, 32784, 32813, 32815, 32830, 32831, 32816, 32824, 32825,
    32826, 32827, 32828, 32829, 32900, 32901, 32806, 32913};

}  // namespace zintra::reading
