#pragma once
// The feature panes by name: the id a feature declares its pane under, and the number
// (ActivePane) by which commands and categories select it. The frame's pane table orders and
// titles them.

namespace zintra {

enum PaneId : int {
  kHanZiTiePane = 604,          // copybook text ("学习拼音")
  kOutlinePane = 605,           // pinyin overview, the frame's own
  kHanZiCardPane = 606,         // character cards ("学习汉字")
  kTestPane = 607,              // test papers ("目录")
  kWordManagementPane = 609,    // word management
  kVoicePane = 610,             // dictation
  kCataloguePane = 611,         // catalogue
  kGamePane = 612,              // games
  kSentenceExercisePane = 613,  // sentence exercise
  kCreateScriptPane = 615,      // reading script
  kHanZiExercisePane = 616,     // character exercises
};

enum ActivePane : int {
  kNoActivePane = 0,
  kHanZiTieActivePane = 1,
  kTestActivePane = 2,
  kWordManagementActivePane = 3,
  kVoiceActivePane = 4,
  kCatalogueActivePane = 5,
  kGameActivePane = 6,
  kSentenceExerciseActivePane = 7,
  kCreateScriptActivePane = 8,
  kHanZiExerciseActivePane = 9,
};

}  // namespace zintra
