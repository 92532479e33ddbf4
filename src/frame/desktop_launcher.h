#pragma once
// The desktop launcher "汀岚汉字学习软件", written afresh at every start.
#include <string>

namespace zintra {

constexpr const char* kLauncherName = "汀岚汉字学习软件";

// The launcher's text: the program in `programFolder` started in that folder.
std::string DesktopLauncherText(const std::string& programFolder, const std::string& executable);
// Writes (overwriting) "<desktopFolder>/汀岚汉字学习软件.desktop", marked executable so that
// desktops trust it. Returns false, silently, when the desktop folder is missing or not writable.
bool WriteDesktopLauncher(const std::string& desktopFolder, const std::string& programFolder,
                          const std::string& executable);

}  // namespace zintra
