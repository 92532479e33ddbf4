#include "voice/dictation_commands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextEdit>
#include <ctime>

#include "voice/hanzi_voice_dlg.h"
#include "voice/speech.h"

namespace zintra {
namespace {

constexpr int ID_TTS = 32774;
constexpr int ID_BEGIN_REALSCENE_TALK = 32873;
constexpr int ID_VOICE_TEXT_INTERNAL = 32953;
constexpr int ID_VOICE_TEXT_PLAYTIMES = 32954;
constexpr int ID_PAUSE_LISTENING = 32957;
constexpr int ID_AUTO_INTERVAL = 32959;
constexpr int ID_LSN_INTERVAL1 = 32960;
constexpr int ID_VOICE_TEXT_RANDOM = 32951;

}  // namespace

void RegisterDictationCommands(FrameController& frame, CHanZiVoiceDlg& dialog, DictationCommandOptions options) {
  if (!options.paneVisible) options.paneVisible = [&dialog] { return dialog.isVisible(); };
  if (!options.clipboard)
    options.clipboard = [] { return QGuiApplication::clipboard()->text().toStdString(); };
  if (!options.nowSeconds) options.nowSeconds = [] { return static_cast<unsigned>(std::time(nullptr)); };
  auto& r = frame.router();
  auto& d = dialog;

  r.Register(
      ID_BEGIN_REALSCENE_TALK,
      [&frame, &d, options] {
        if (!options.paneVisible()) {
          frame.SetActivePane(kVoiceActivePane);
          frame.ShowActivePane();
          d.dictation().Reset();
          d.SetText("");
        }
        const auto text = voice::ClipboardTextForDictation(options.clipboard(), [&frame](int k, const std::string& t, int s) {
          frame.PostNotice(k, t, s);
        });
        if (text) d.SetText(*text);
      },
      [] { return CommandState{voice::SpeechAvailable(), false}; });

  r.Register(ID_VOICE_TEXT_PLAYTIMES,
             CommandRouter::Handler([&d](const CommandEvent& e) { d.dictation().SetPlaysFromCombo(e.text); }));
  r.Register(ID_VOICE_TEXT_INTERNAL,
             CommandRouter::Handler([&d](const CommandEvent& e) { d.dictation().SetIntervalFromCombo(e.text); }));
  r.Register(ID_AUTO_INTERVAL, [&d] { d.dictation().ToggleSmartInterval(); },
             CommandRouter::CheckedWhile([&d] { return d.dictation().SmartIntervalChecked(); }));
  for (int level = 1; level <= 5; ++level)
    r.Register(ID_LSN_INTERVAL1 + level - 1, [&d, level] { d.dictation().SetSmartIntervalLevel(level); },
               CommandRouter::CheckedWhile([&d, level] { return d.dictation().LevelChecked(level); }));

  r.Register(
      ID_TTS, [&d] { d.dictation().OnTts(d.DisplayLines()); },
      [&frame, &d] { return CommandState{frame.activePane() == kVoiceActivePane, d.dictation().TtsChecked()}; });
  r.Register(ID_PAUSE_LISTENING, [&d] { d.dictation().TogglePause(); },
             CommandRouter::CheckedWhile([&d] { return d.dictation().PauseChecked(); }));
  r.Register(ID_VOICE_TEXT_RANDOM, [&d, options] {
    std::string text;
    for (const auto& line : voice::ShuffleLines(d.DisplayLines(), options.nowSeconds())) text += line + "\n";
    d.SetText(text);
  });
}

}  // namespace zintra
