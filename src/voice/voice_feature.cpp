#include "voice/voice_feature.h"

#include "kernel/pane_ids.h"
#include "voice/dictation.h"
#include "voice/dictation_commands.h"
#include "voice/hanzi_voice_dlg.h"
#include "voice/speech_feature.h"

namespace zintra {

void RegisterVoice(FeatureHost& host, const Services& services, voice::CSREngine& engine) {
  voice::RegisterSpeech(host, services, engine);
  host.AddPane(kVoicePane, [&host, &services](QWidget* parent) {
    auto* dlg = new CHanZiVoiceDlg(parent);
    CHanZiVoiceDlg::Services s;
    s.speak = [&services](const std::string& t) { services.speech.SpeakText(t); };
    s.isSpeaking = [&services] { return services.speech.IsSpeaking(); };
    s.setPosition = [&services](const std::string& p) { services.tasks.PostPosition(p); };
    s.notice = [&services](int kind, const std::string& text, int seconds) { services.PostNotice(kind, text, seconds); };
    s.look = [&app = services.app] {
      CHanZiVoiceDlg::Look look;
      look.face = QString::fromStdString(app.textFontFace);
      look.heightTwips = voice::DictationFontHeightTwips(app.screenHeight());
      look.textColor = app.settings.textColor;
      look.backgroundColor = app.settings.backgroundColor;
      return look;
    };
    s.punctuation = services.app.lists.punctuation;
    dlg->Connect(std::move(s));
    RegisterDictationCommands(host, services, *dlg);
    host.AddStartupStep(14, [dlg] { dlg->dictation().Reset(); });
    host.AddViewsResetHook([dlg] { dlg->dictation().Reset(); });
    return dlg;
  });
}

}  // namespace zintra
