#include "frame/visual_style.h"

#include "frame/command_table.h"

namespace zintra {
namespace {

VisualLook Light(const char* strip, const char* text, const char* active, const char* top,
                 const char* bottom, const char* border, const char* title, const char* accent) {
  VisualLook l;
  l.qtStyle = "Fusion";
  l.tabStrip = strip;
  l.tabText = text;
  l.tabActive = active;
  l.tabActiveText = "#1f2d3d";
  l.panelTop = top;
  l.panelBottom = bottom;
  l.panelBorder = border;
  l.panelTitle = title;
  l.accent = accent;
  return l;
}

}  // namespace

VisualLook LookOf(int styleId) {
  VisualLook l;
  switch (styleId) {
    case 205:  // the plain framework look
      l = Light("#e8e8e8", "#202020", "#ffffff", "#fafafa", "#ececec", "#c8c8c8", "#606060", "#3c78d8");
      l.smartDocking = false;
      break;
    case 206:  // Office XP
      l = Light("#dcdad5", "#202020", "#f7f6f3", "#fbfaf8", "#eceae5", "#b9b6ad", "#5a5850", "#316ac5");
      l.smartDocking = false;
      break;
    case 207:  // the platform's own widgets
      l = Light("#e9e9e9", "#202020", "#ffffff", "#fdfdfd", "#f0f0f0", "#cfcfcf", "#5c5c5c", "#2a82da");
      l.qtStyle.clear();
      l.smartDocking = false;
      break;
    case 208:  // Office 2003
      l = Light("#9ebef5", "#0b2a66", "#e3efff", "#f3f8ff", "#c4daf9", "#7a9fd8", "#23467f", "#ff9b2f");
      break;
    case 209:  // Visual Studio 2005
      l = Light("#d7d3c7", "#202020", "#fcfcfa", "#fbfbf8", "#e9e7df", "#aca899", "#4d4b43", "#316ac5");
      break;
    case 210:  // Visual Studio 2008: the dark palette
      l = Light("#1e1f22", "#d6d6d6", "#3a3d42", "#3a3d42", "#2d2f33", "#55585e", "#b8bcc4", "#4aa3ff");
      l.tabActiveText = "#ffffff";
      l.dark = true;
      break;
    case 215:  // Office 2007 blue
      l = Light("#bfd8f7", "#15428b", "#f4f9ff", "#f3f8ff", "#cfe2f9", "#8db2e3", "#15428b", "#f5a623");
      break;
    case 217:  // Office 2007 silver
      l = Light("#d9dde3", "#2c2c2c", "#f8f9fb", "#fbfbfc", "#e3e6ea", "#a9afb8", "#4b4f56", "#5a7fb5");
      break;
    case 218:  // Office 2007 aqua
      l = Light("#c6e3e8", "#0f4a57", "#f2fbfc", "#f4fbfc", "#d3ecef", "#8fc4cc", "#0f4a57", "#21a6b8");
      break;
    case 219:  // Windows 7
      l = Light("#dfe9f5", "#1e395b", "#ffffff", "#ffffff", "#eef3fa", "#b6c6dc", "#3d5a80", "#3399ff");
      l.windows7Ribbon = true;
      break;
    default:  // 216, Office 2007 black: a dark tab strip over light panels
      l = Light("#3b3f45", "#e8e8e8", "#f3f4f6", "#fbfbfc", "#e4e6ea", "#a7abb2", "#4a4e55", "#ff9f1c");
      l.dark = false;
      break;
  }
  return l;
}

int ValidStyleOr(int stored) { return IsStyleCommand(stored) ? stored : kDefaultStyle; }

}  // namespace zintra
