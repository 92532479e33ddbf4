#include "reading/desktop_subtitle.h"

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

void DesktopSubtitle::RegisterCommands(CommandRouter& r) {
  r.Register(32832, [this] { Toggle(); }, CommandRouter::CheckedWhile([this] { return shown_; }));
  r.Register(32837, CommandRouter::Handler([this](const CommandEvent& e) { SetColor(e.color); }),
             [this] { return CommandState{shown_, false}; });
  const std::pair<int, const char*> modes[] = {{32833, "EngChn"}, {32834, "Eng"}, {32835, "Chn"}};
  for (const auto& [id, mode] : modes) {
    const std::string m = mode;
    r.Register(id, [this, m] { SetMode(m); }, CommandRouter::CheckedWhile([this, m] { return mode_ == m; }));
  }
  r.Register(32902, [this] { RestoreDefaults(); });
}

}  // namespace zintra
