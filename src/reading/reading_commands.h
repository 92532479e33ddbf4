#pragma once
// The reading view's ribbon commands: font size (ID_FONT_FONTSIZE), text and background colour, "默认值",
// and the reading-tab items that stay disabled. Stored values go to the learner's settings.
#include <functional>
#include <string>

#include "core/notices.h"
#include "core/ui_settings.h"
#include "kernel/command_ids.h"
#include "kernel/feature_host.h"

namespace zintra {

class CZintraView;

struct ReadingCommandSinks {
  std::function<void(const std::string&)> setFontSizeCombo;
  NoticeSink notice;
};

void RegisterReadingCommands(FeatureHost& host, CZintraView& view, UiSettings& settings, ReadingCommandSinks sinks);

}  // namespace zintra
