#pragma once
// The dictionary window's Chinese lookup, reachable from every feature's "查字典" menu entry
// without a widget in hand. The main frame installs the window's lookup at start; before that
// (and in programs without the window) the call does nothing.
//
//   zintra::reading::LookUpChinese(app.lookupWord);
#include <functional>
#include <string>

namespace zintra::reading {

void SetChineseLookup(std::function<void(const std::string&)> lookup);
void LookUpChinese(const std::string& word);

}  // namespace zintra::reading
