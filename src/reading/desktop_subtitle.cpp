#include "reading/desktop_subtitle.h"
#include "kernel/command_ids.h"

namespace zintra {

void DesktopSubtitle::Toggle() {
  shown_ = !shown_;
  surface_.SetSubtitleVisible(shown_);
}

void DesktopSubtitle::SetColor(int colorRef) {
  if (colorRef < 0) return;
  color_ = colorRef & 0xFFFFFF;
  surface_.ApplySubtitleLook(color_, fontSize_);
}

void DesktopSubtitle::RestoreDefaults() {
  mode_ = "EngChn";
  fontSize_ = kDefaultFontSize;
  color_ = kDefaultColor;
  surface_.ApplySubtitleLook(color_, fontSize_);
}

void DesktopSubtitle::RegisterCommands(FeatureHost& r) {
  r.AddCommand(ID_LYRICS, [this] { Toggle(); }, CommandRouter::CheckedWhile([this] { return shown_; }));
  r.AddCommand(ID_LYRICS_FONTCOLOR, CommandRouter::Handler([this](const CommandEvent& e) { SetColor(e.color); }),
             [this] { return CommandState{shown_, false}; });
  const std::pair<int, const char*> modes[] = {{ID_LYRICS_ENGCHN, "EngChn"}, {ID_LYRICS_ENG, "Eng"}, {ID_LYRICS_CHN, "Chn"}};
  for (const auto& [id, mode] : modes) {
    const std::string m = mode;
    r.AddCommand(id, [this, m] { SetMode(m); }, CommandRouter::CheckedWhile([this, m] { return mode_ == m; }));
  }
  r.AddCommand(ID_LYLIC_DEFAULT, [this] { RestoreDefaults(); });
}

}  // namespace zintra
