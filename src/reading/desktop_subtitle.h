#pragma once
// The desktop subtitle: shown flag, colour, size and display mode, and the ribbon commands of
// the panel "桌面字幕". The window itself is reached through a small surface interface.
#include <string>

#include "frame/command_router.h"

namespace zintra {

class SubtitleSurface {
 public:
  virtual ~SubtitleSurface() = default;
  virtual void SetSubtitleVisible(bool visible) = 0;
  // Font "楷体" at `fontSize`, regular; fill and highlight in the opaque colour, solid.
  virtual void ApplySubtitleLook(int colorRef, int fontSize) = 0;
};

class DesktopSubtitle {
 public:
  static constexpr int kDefaultColor = 0x1299FF;
  static constexpr int kDefaultFontSize = 60;

  explicit DesktopSubtitle(SubtitleSurface& surface) : surface_(surface) {}
  void RegisterCommands(CommandRouter& router);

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
