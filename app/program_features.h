#pragma once
// The composition of the program: the shared services and every feature, in start-up order.
// The frame calls Compose while it is being built; nothing else knows all the features.
#include <memory>
#include <string>
#include <vector>

#include "core/shared_lexicon.h"
#include "core/zintra_app.h"
#include "frame/main_frame.h"
#include "kernel/services.h"
#include "voice/sr_engine.h"

namespace zintra {

class CMiniHtmlDlg;
class CShowHanZiStrokeDlg;
class CVLCAudioDlg;
class CVLCDlg;
class CZintraView;
namespace voice {
class EngineSpeech;
class NoSoundNotice;
}

// The Windows faces the program names, mapped to the Debian fonts that carry them, and the
// user-interface font; for the window and its screenshot tools.
void SetUpProgramFonts();

struct Feature {
  const char* name;
  std::function<void(FeatureHost&, const Services&)> add;
};

class ProgramFeatures {
 public:
  // `engine` empty: the voice that speaks to the desktop.
  explicit ProgramFeatures(CZintraApp& app, std::unique_ptr<voice::CSREngine> engine = nullptr);
  ~ProgramFeatures();
  ProgramFeatures(const ProgramFeatures&) = delete;
  ProgramFeatures& operator=(const ProgramFeatures&) = delete;

  // What the frame calls while it is being built.
  Composition composition() {
    return [this](FrameParts& parts) { Compose(parts); };
  }
  // The features in start-up order (after Compose made the shared windows).
  std::vector<Feature> List(FrameParts& parts);

  // The shared services and windows, for the command-line options and the tests.
  const Services& services() const { return *services_; }
  voice::CSREngine& speechEngine() { return *engine_; }
  CZintraView* readingView() const { return view_; }
  CMiniHtmlDlg* dictionaryWindow() const { return dictionary_; }
  CShowHanZiStrokeDlg* strokeDemoWindow() const { return demonstration_; }
  CVLCDlg* videoPlayer() const { return videoPlayer_; }
  CVLCAudioDlg* audioPlayer() const { return audioPlayer_; }

 private:
  void Compose(FrameParts& parts);

  class Dictionary;
  class Audio;
  CZintraApp& app_;
  // Speech and playback without a sound output say so once per run. Declared before the
  // engine, whose speech thread reports to it until the engine is gone.
  std::unique_ptr<voice::NoSoundNotice> noSound_;
  std::unique_ptr<voice::CSREngine> engine_;
  std::unique_ptr<voice::EngineSpeech> speech_;
  std::unique_ptr<Dictionary> dictionaryService_;
  std::unique_ptr<Audio> audioService_;
  SharedLexicon lexicon_;
  std::unique_ptr<Services> services_;
  CZintraView* view_ = nullptr;
  CMiniHtmlDlg* dictionary_ = nullptr;
  CShowHanZiStrokeDlg* demonstration_ = nullptr;
  CVLCDlg* videoPlayer_ = nullptr;
  CVLCAudioDlg* audioPlayer_ = nullptr;
};

}  // namespace zintra
