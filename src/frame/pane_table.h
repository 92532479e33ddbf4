#pragma once
// The eleven feature panes, in creation order, and the pane that each ribbon category selects.
#include <optional>
#include <string>
#include <vector>

#include "kernel/pane_ids.h"

namespace zintra {

struct PaneInfo {
  int activePane;  // 0 when no command selects the pane by number
  std::string paneClass;
  int paneId;
  std::string caption;
  std::string dialogClass;
  int dialogResource;
  bool closable;  // the first four keep their close button
};

const std::vector<PaneInfo>& PaneTable();
const PaneInfo* PaneByActive(int activePane);
const PaneInfo* PaneById(int paneId);
// The panes HideAllPanes hides, in order (every pane but 605).
std::vector<int> HideablePaneIds();
// The pane a category selects; nullopt for "阅读", "配置" and any other name.
std::optional<int> ActivePaneForCategory(const std::string& category);

}  // namespace zintra
