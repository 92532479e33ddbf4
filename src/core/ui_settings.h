#pragma once
// The learner's window settings, a small GB18030 text file of 17 lines.
#include <string>

namespace zintra {

constexpr int Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

struct UiSettings {
  // The sizes the font-size box takes (a size below 12 is stored as 30; 1638 points is the
  // largest height the box accepts) and the display modes of the reading view.
  static constexpr int kMinFontSize = 12;
  static constexpr int kMaxFontSize = 1638;
  static constexpr int kMaxDisplayMode = 2;

  int fontSize = 30;
  int textColor = Rgb(220, 220, 220);
  int backgroundColor = Rgb(83, 83, 83);
  bool skipBlanks = false;
  int volume = 0;  // 0 to 200
  int displayMode = 0;
  bool ribbonPanelsShown = true;

  // Reads lines 1 to 7 when the file exists; a line that is not a number keeps its value, a
  // number out of its range (colours 0 to 0xFFFFFF, sizes of the font-size box, switches 0 or
  // 1, volume 0 to 200) gives the initial value, and so do both colours when the text colour
  // equals the background. Returns false when there is no file.
  bool Read(const std::string& path);
  // Writes the 17 lines (a font size below 12 as 30) through a new file and a rename.
  bool Write(const std::string& path) const;
  std::string Serialize() const;
};

}  // namespace zintra
