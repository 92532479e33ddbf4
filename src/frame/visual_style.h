#pragma once
// The visual styles 205 to 219 as Qt looks: a widget style, a palette and the ribbon's colours.
#include <string>

namespace zintra {

struct VisualLook {
  std::string qtStyle;  // "Fusion" or empty for the platform's own style
  bool dark = false;    // dark window palette
  // Ribbon colours as "#rrggbb".
  std::string tabStrip, tabText, tabActive, tabActiveText, panelTop, panelBottom, panelBorder,
      panelTitle, accent;
  bool smartDocking = true;
  bool windows7Ribbon = false;
};

// The look of a style command; unknown ids get the default style's look.
VisualLook LookOf(int styleId);
// The stored style: a valid style command or the default (216).
int ValidStyleOr(int stored);

}  // namespace zintra
