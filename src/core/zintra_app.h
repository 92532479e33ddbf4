#pragma once
// The one application object: the program folder and its path table, the query layer, the
// reference lists, the learner's records and settings, and the shared state that the features
// hand each other. Windows reach each other through it.
#include <memory>
#include <string>
#include <vector>

#include "core/annotation.h"
#include "core/child_processes.h"
#include "core/explanations.h"
#include "core/notices.h"
#include "core/path_table.h"
#include "core/query_layer.h"
#include "core/reference_lists.h"
#include "core/stroke_names.h"
#include "core/ui_settings.h"
#include "core/user_records.h"

namespace zintra {

struct ReadingOptions {
  int order = 0;  // 0 list order, 1 random
  int intervalMs = 3000;
  int repetitions = 2;  // also the word count of the sound lookup
};

class CZintraApp {
 public:
  // The filler written over found items during extraction.
  static constexpr const char* kFiller = "鄹";

  CZintraApp();
  ~CZintraApp();
  CZintraApp(const CZintraApp&) = delete;
  CZintraApp& operator=(const CZintraApp&) = delete;

  // The running program's object (the most recently constructed one).
  static CZintraApp* Instance();

  // The core's part of start-up: path table, missing folders, initial settings, the reference
  // lists, the settings file. `programFolder` empty means the executable's folder.
  void InitCore(const std::string& programFolder = {});
  // The start-up check of the data (after InitCore): damaged learner's stores are salvaged,
  // the reference data is checked. What was found is printed on standard error and kept in
  // startupProblems for the frame to show once the window is up.
  void CheckDataAtStart();
  // Start-up step two's own share: the component names.
  void LoadPartNames() { lists.LoadPartNames(paths); }
  // Shutdown: settings written, the converters this program started ended, the three
  // temporary picture folders emptied. Other temporary files stay.
  void Shutdown();

  // Writes the settings file when the settings differ from what it holds, so that a session
  // ended by a signal or a logout keeps its changes. A failed write is reported once.
  void SaveSettingsIfChanged();

  void SetScreenSize(int width, int height);
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }

  // Where notices go; the main frame connects its notice slot here.
  void SetNoticeSink(NoticeSink sink) { noticeSink_ = std::move(sink); }
  void PostNotice(int kind, const std::string& text, int seconds) const {
    if (noticeSink_) noticeSink_(kind, text, seconds);
  }

  PathTable paths;
  std::unique_ptr<QueryLayer> queries;
  ReferenceLists lists;
  // What words mean, and in which language pages and games show it ("释义语言", kept in
  // QSettings like the visual style: the learner's settings file has no place for it).
  Explanations explanations{paths};
  ExplanationLanguage explanationLanguage = ExplanationLanguage::Chinese;
  // Read on first use: only the demonstration and the character exercise ask for it.
  StrokeNames strokeNames;
  std::unique_ptr<UserRecords> records;
  UiSettings settings;
  ChildProcesses converters;
  ReadingOptions readingOptions;

  // Initial settings that the settings file does not hold.
  std::string textFontFace = "楷体";
  std::string overlayFontFace = "楷体";
  int overlayFontSize = 60;
  int overlayColor = Rgb(255, 153, 18);
  int activePane = 5;

  // Shared state of the features.
  std::string currentText;
  std::vector<std::string> currentCharacters;
  std::vector<std::string> syllabusList;
  std::string currentCharacter;
  std::string lookupWord;
  // The item lists that the sheets and the text exercise prepare their pictures from, and the
  // per-character choice (by real-character count) of what a sheet leaves for the learner to
  // write; "鄹" or no entry means an empty grid.
  Annotation annotation;
  std::vector<std::string> blankSelection;
  // "笔画图": copybooks also get the stroke-order step pictures.
  bool strokeStepPictures = false;
  std::vector<StartupProblem> startupProblems;

 private:
  NoticeSink noticeSink_;
  std::string savedSettings_;
  bool settingsFailureShown_ = false;
  int screenWidth_ = 1920, screenHeight_ = 1080;
  double scaleX_ = 1.0, scaleY_ = 1.0;
};

}  // namespace zintra
