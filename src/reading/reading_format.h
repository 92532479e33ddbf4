#pragma once
// The reading view's format (font size, colours, face) as "默认值" sets it, and the reading-tab
// commands that stay disabled. The stored values live in UiSettings.
#include <array>
#include <string>

#include "core/ui_settings.h"
#include "kernel/command_ids.h"

namespace zintra::reading {

struct ReadingFormat {
  int fontSize = 32;  // points; the character height is fontSize × 20 twips
  int textColor = Rgb(220, 220, 220);
  int backgroundColor = Rgb(83, 83, 83);
  std::string face = "楷体";
};

// "默认值" (ID_UI_DEFAULT).
inline ReadingFormat DefaultReadingFormat() { return {}; }

// Reading-tab items without a function: indent, centre, click modes, repeats, blank jump,
// sentence interval, character mode and play/pause.
inline constexpr std::array<int, 17> kDisabledReadingCommands = {
    ID_DECRESE_INDENT, ID_INCRESE_INDENT, ID_TEXT_CENTER, ID_CLICKMODE, ID_CLICKMODE_PAUSE, ID_CLICKMODE_CONTINUE, ID_BEGIN_REPEAT, ID_REPEAT1, ID_REPEAT2,
    ID_REPEAT3, ID_REPEAT4, ID_REPEAT5, ID_REPEAT6, ID_JUMP_BLANK, ID_SENTENCE_INTERVAL, ID_HANZI_MODE, ID_PLAY_PAUSE};

}  // namespace zintra::reading
