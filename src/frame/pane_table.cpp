#include "frame/pane_table.h"

namespace zintra {

const std::vector<PaneInfo>& PaneTable() {
  static const std::vector<PaneInfo> t = {
      {kHanZiTieActivePane, "CHanZiTiePane", kHanZiTiePane, "学习拼音", "CHanZiTieDlg", 317, true},
      {kNoActivePane, "COutlinePane", kOutlinePane, "拼音一览", "COutLineDlg", 324, true},
      {kNoActivePane, "CHanZiPane", kHanZiCardPane, "学习汉字", "CHanZiCardDlg", 319, true},
      {kTestActivePane, "CTestPane", kTestPane, "目录", "CTestDlg", 325, true},
      {kWordManagementActivePane, "CWordManagementPane", kWordManagementPane, "", "CWordManagementDlg", 344, false},
      {kVoiceActivePane, "CHanZiVoicePane", kVoicePane, "", "CHanZiVoiceDlg", 348, false},
      {kCatalogueActivePane, "CMainPlaylistPane", kCataloguePane, "", "CMainPlaylistDlg", 350, false},
      {kGameActivePane, "CWordExercisePane", kGamePane, "", "CHanZiGameDlg", 374, false},
      {kSentenceExerciseActivePane, "CSentenceExercisePane", kSentenceExercisePane, "", "CSentenceExerciseDlg", 357, false},
      {kCreateScriptActivePane, "CCreateScriptPane", kCreateScriptPane, "", "CCreateScriptDlg", 362, false},
      {kHanZiExerciseActivePane, "CHanZiExercisePane", kHanZiExercisePane, "", "CHanZiExerciseDlg", 364, false},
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

std::vector<int> HideablePaneIds() {
  std::vector<int> ids;
  for (const auto& p : PaneTable())
    if (p.paneId != kOutlinePane) ids.push_back(p.paneId);
  return ids;
}

std::optional<int> ActivePaneForCategory(const std::string& category) {
  static const std::vector<std::pair<std::string, int>> m = {
      {"目录", kCatalogueActivePane},      {"学习", kWordManagementActivePane}, {"练习", kHanZiExerciseActivePane},
      {"考试", kTestActivePane},           {"游戏", kGameActivePane},           {"语音", kVoiceActivePane},
      {"书写", kHanZiTieActivePane}};
  for (const auto& [name, pane] : m)
    if (name == category) return pane;
  return std::nullopt;
}

}  // namespace zintra
