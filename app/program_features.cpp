#include "program_features.h"

#include <QApplication>
#include <QFont>

#include "exercises/exercises_feature.h"
#include "games/games_feature.h"
#include "learning/learning_feature.h"
#include "learning/show_hanzi_stroke_dlg.h"
#include "papers/papers_feature.h"
#include "reading/mini_html_dlg.h"
#include "reading/reading_feature.h"
#include "reading/vlc_dlg.h"
#include "reading/zintra_view.h"
#include "render/explorer.h"
#include "sheets/sheets_feature.h"
#include "voice/audio_sink.h"
#include "voice/pulse_audio_sink.h"
#include "voice/recording_feature.h"
#include "voice/speech.h"
#include "voice/sr_engine.h"
#include "voice/voice_feature.h"

namespace zintra {

// The dictionary window as the features' lookup.
class ProgramFeatures::Dictionary : public DictionaryService {
 public:
  explicit Dictionary(CMiniHtmlDlg& window) : window_(window) {}
  void LookUpChinese(const std::string& word) override { window_.LookUpChinese(word); }

 private:
  CMiniHtmlDlg& window_;
};

// The hidden audio player as the features' sound. libvlc plays on quietly when there is no
// sound server, so the first sound of the run looks for one.
class ProgramFeatures::Audio : public AudioService {
 public:
  Audio(reading::VlcPlayer& player, voice::NoSoundNotice& noSound) : player_(player), noSound_(noSound) {}
  bool Play(const std::string& path) override {
    if (!checked_) {
      checked_ = true;
      if (!voice::SoundServerReachable()) noSound_.Report();
    }
    return player_.OpenAndPlay(path);
  }
  bool IsPlaying() const override { return player_.IsPlaying(); }

 private:
  reading::VlcPlayer& player_;
  voice::NoSoundNotice& noSound_;
  bool checked_ = false;
};

void SetUpProgramFonts() {
  QFont::insertSubstitution(QStringLiteral("楷体"), QStringLiteral("LXGW WenKai"));
  QFont::insertSubstitution(QStringLiteral("汉语拼音"), QStringLiteral("Noto Sans CJK SC"));
  QFont ui(QStringLiteral("Noto Sans CJK SC"));
  ui.setPointSize(10);
  QApplication::setFont(ui);
}

ProgramFeatures::ProgramFeatures(CZintraApp& app, std::unique_ptr<voice::CSREngine> engine)
    : app_(app), engine_(std::move(engine)) {
  if (!engine_) engine_ = std::make_unique<voice::CSREngine>();
  speech_ = std::make_unique<voice::EngineSpeech>(*engine_);
}

ProgramFeatures::~ProgramFeatures() = default;

std::vector<Feature> ProgramFeatures::List(FrameParts& parts) {
  return {
      {"voice", [this](FeatureHost& h, const Services& s) { RegisterVoice(h, s, *engine_); }},
      {"reading",
       [this, &parts](FeatureHost& h, const Services& s) {
         RegisterReading(h, s,
                         {*view_, *dictionary_, {&videoPlayer_->player(), &audioPlayer_->player()}, parts.subtitles});
       }},
      {"catalogue", [this](FeatureHost& h, const Services& s) { RegisterCatalogue(h, s, *view_); }},
      {"learning", [this](FeatureHost& h, const Services& s) { RegisterLearning(h, s, *demonstration_); }},
      {"exercises", RegisterExercises},
      {"games", RegisterGames},
      {"papers", RegisterPapers},
      {"sheets", RegisterSheets},
      {"recording", [](FeatureHost& h, const Services& s) { RegisterRecording(h, s); }},
  };
}

void ProgramFeatures::Compose(FrameParts& parts) {
  // The windows more than one feature works on, made hidden now and reused.
  const reading::PlayerOptions playerOptions = reading::PlayerOptions::ForProgram(app_.paths.programFolder);
  videoPlayer_ = new CVLCDlg(playerOptions, parts.window);
  audioPlayer_ = new CVLCAudioDlg(playerOptions, parts.window);
  dictionary_ = new CMiniHtmlDlg(parts.window);
  view_ = new CZintraView(parts.window);
  demonstration_ = new CShowHanZiStrokeDlg(parts.window);

  noSound_ = std::make_unique<voice::NoSoundNotice>(
      [&tasks = parts.tasks](int kind, const std::string& text, int seconds) { tasks.PostNotice(kind, text, seconds); });
  // Set before start-up creates the voice and its speech thread.
  engine_->onNoSoundOutput = [noSound = noSound_.get()] { noSound->Report(); };
  dictionaryService_ = std::make_unique<Dictionary>(*dictionary_);
  audioService_ = std::make_unique<Audio>(audioPlayer_->player(), *noSound_);
  services_ = std::make_unique<Services>(
      Services{app_, parts.tasks, parts.control, *speech_, *dictionaryService_, *audioService_, lexicon_});

  for (const Feature& feature : List(parts)) {
    parts.host.BeginFeature(feature.name);
    feature.add(parts.host, *services_);
  }
  // The web engine starts while the start-up waits for step two: no pane pays for it.
  parts.host.AddStartupStep(0, [&app = app_] { render::WarmUpWebEngine(app.paths.grayBlankPage); });
}

}  // namespace zintra
