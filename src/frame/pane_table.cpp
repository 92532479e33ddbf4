#include "frame/pane_table.h"

namespace zintra {

const std::vector<PaneInfo>& PaneTable() {
  static const std::vector<PaneInfo> t = {
      {1, "CHanZiTiePane", 604, "学习拼音", "CHanZiTieDlg", 317, true},
      {0, "COutlinePane", 605, "拼音一览", "COutLineDlg", 324, true},
      {0, "CHanZiPane", 606, "学习汉字", "CHanZiCardDlg", 319, true},
      {2, "CTestPane", 607, "目录", "CTestDlg", 325, true},
      {3, "CWordManagementPane", 609, "", "CWordManagementDlg", 344, false},
      {4, "CHanZiVoicePane", 610, "", "CHanZiVoiceDlg", 348, false},
      {5, "CMainPlaylistPane", 611, "", "CMainPlaylistDlg", 350, false},
      {6, "CWordExercisePane", 612, "", "CHanZiGameDlg", 374, false},
      {7, "CSentenceExercisePane", 613, "", "CSentenceExerciseDlg", 357, false},
      {8, "CCreateScriptPane", 615, "", "CCreateScriptDlg", 362, false},
      {9, "CHanZiExercisePane", 616, "", "CHanZiExerciseDlg", 364, false},
  };
  return t;
}

const PaneInfo* PaneByActive(int activePane) {
  if (activePane <= 0) return nullptr;
  for (const auto& p : PaneTable())
    if (p.activePane == activePane) return &p;
  return nullptr;
}

const PaneInfo* PaneById(int paneId) {
  for (const auto& p : PaneTable())
    if (p.paneId == paneId) return &p;
  return nullptr;
}

std::vector<int> HideablePaneIds() { return {604, 606, 607, 609, 610, 611, 612, 613, 615, 616}; }

std::optional<int> ActivePaneForCategory(const std::string& category) {
  static const std::vector<std::pair<std::string, int>> m = {
      {"目录", 5}, {"学习", 3}, {"练习", 9}, {"考试", 2}, {"游戏", 6}, {"语音", 4}, {"书写", 1}};
  for (const auto& [name, pane] : m)
    if (name == category) return pane;
  return std::nullopt;
}

}  // namespace zintra
