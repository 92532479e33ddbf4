#pragma once
// The desktop subtitle: shown flag, colour, size and display mode, and the ribbon commands of
// the panel "桌面字幕". The window itself is reached through a small surface interface.
#include <string>

#include "kernel/feature_host.h"
#include "render/lyrics_window.h"

namespace zintra {

class DesktopSubtitle {
 public:
  static constexpr int kDefaultColor = 0x1299FF;
  static constexpr int kDefaultFontSize = 60;

  explicit DesktopSubtitle(SubtitleSurface& surface) : surface_(surface) {}
  void RegisterCommands(FeatureHost& host);

  bool shown() const { return shown_; }
  int color() const { return color_; }
  int fontSize() const { return fontSize_; }
  const std::string& mode() const { return mode_; }

  void Toggle();
  void SetColor(int colorRef);
  void SetMode(const std::string& mode) { mode_ = mode; }
  void RestoreDefaults();

 private:
  SubtitleSurface& surface_;
  bool shown_ = false;
  int color_ = kDefaultColor;
  int fontSize_ = kDefaultFontSize;
  std::string mode_ = "EngChn";
};

}  // namespace zintra
