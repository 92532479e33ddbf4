#pragma once
// The reading view's ribbon commands: font size (32809), text and background colour, "默认值",
// and the reading-tab items that stay disabled. Stored values go to the learner's settings.
#include <functional>
#include <string>

#include "core/notices.h"
#include "core/ui_settings.h"
#include "frame/command_router.h"

namespace zintra {

class CZintraView;

struct ReadingCommandSinks {
  std::function<void(const std::string&)> setFontSizeCombo;
  NoticeSink notice;
};

void RegisterReadingCommands(CommandRouter& router, CZintraView& view, UiSettings& settings, ReadingCommandSinks sinks);

}  // namespace zintra
