#pragma once
// The learner's window settings, a small GB18030 text file of 17 lines.
#include <string>

namespace zintra {

constexpr int Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

struct UiSettings {
  int fontSize = 30;
  int textColor = Rgb(220, 220, 220);
  int backgroundColor = Rgb(83, 83, 83);
  bool skipBlanks = false;
  int volume = 0;  // 0 to 200
  int displayMode = 0;
  bool ribbonPanelsShown = true;

  // Reads lines 1 to 7 when the file exists; a line that is not a number keeps its value.
  // Returns false when there is no file.
  bool Read(const std::string& path);
  // Writes the 17 lines (a font size below 12 as 30) through a new file and a rename.
  bool Write(const std::string& path) const;
  std::string Serialize() const;
};

}  // namespace zintra
