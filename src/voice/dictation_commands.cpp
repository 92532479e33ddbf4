/*
 * Registers the dictation ribbon commands on the feature host; each handler is a lambda that
 * forwards to the dialog's Dictation object or to its text box. Options left empty get defaults
 * first: the dialog's own visibility, the system clipboard and the system clock. The filled
 * options are then captured by copy. The dialog and services are captured by reference, so both
 * must outlive the registered commands.
 */
#include "voice/dictation_commands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextEdit>
#include <ctime>

#include "kernel/command_ids.h"
#include "voice/hanzi_voice_dlg.h"

namespace zintra {
void RegisterDictationCommands(FeatureHost& host, const Services& services, CHanZiVoiceDlg& dialog,
                               DictationCommandOptions options) {
  if (!options.paneVisible) options.paneVisible = [&dialog] { return dialog.isVisible(); };
  if (!options.clipboard)
    options.clipboard = [] { return QGuiApplication::clipboard()->text().toStdString(); };
  if (!options.nowSeconds) options.nowSeconds = [] { return static_cast<unsigned>(std::time(nullptr)); };
  auto& d = dialog;

  host.AddCommand(
      ID_BEGIN_REALSCENE_TALK,
      [&services, &d, options] {
        // A hidden pane is shown, reset to 3 readings 3 s apart, and cleared before the import, so
        // the clipboard text never lands after a stale text.
        if (!options.paneVisible()) {
          services.frame.ShowActivePane(kVoiceActivePane);
          d.dictation().Reset();
          d.SetText("");
        }
        // When the clipboard trims to nothing, the notice is posted and the text box keeps
        // whatever it held.
        const auto text = voice::ClipboardTextForDictation(options.clipboard(), [&services](int k, const std::string& t, int s) {
          services.PostNotice(k, t, s);
        });
        if (text) d.SetText(*text);
      },
      [&services] { return CommandState{services.speech.Available(), false}; });

  host.AddCommand(ID_VOICE_TEXT_PLAYTIMES,
             CommandRouter::Handler([&d](const CommandEvent& e) { d.dictation().SetPlaysFromCombo(e.text); }));
  host.AddCommand(ID_VOICE_TEXT_INTERNAL,
             CommandRouter::Handler([&d](const CommandEvent& e) { d.dictation().SetIntervalFromCombo(e.text); }));
  host.AddCommand(ID_AUTO_INTERVAL, [&d] { d.dictation().ToggleSmartInterval(); },
             CommandRouter::CheckedWhile([&d] { return d.dictation().SmartIntervalChecked(); }));
  // Levels 1..5 map onto the consecutive ids ID_LSN_INTERVAL1..ID_LSN_INTERVAL1+4; `level` is
  // captured by value so each command sets and checks its own level.
  for (int level = 1; level <= 5; ++level)
    host.AddCommand(ID_LSN_INTERVAL1 + level - 1, [&d, level] { d.dictation().SetSmartIntervalLevel(level); },
               CommandRouter::CheckedWhile([&d, level] { return d.dictation().LevelChecked(level); }));

  // The command is enabled only while the voice pane is the active pane, and shows as checked
  // while dictation runs, including after it has finished.
  host.AddCommand(
      ID_TTS, [&d] { d.dictation().OnTts(d.Text(), d.LineWidth()); },
      [&services, &d] { return CommandState{services.frame.activePane() == kVoiceActivePane, d.dictation().TtsChecked()}; });
  host.AddCommand(ID_PAUSE_LISTENING, [&d] { d.dictation().TogglePause(); },
             CommandRouter::CheckedWhile([&d] { return d.dictation().PauseChecked(); }));
  host.AddCommand(ID_VOICE_TEXT_RANDOM, [&d, options] {
    std::string text;
    // Each shuffled line gets its own line break, so the box holds one distinct line per line.
    for (const auto& line : voice::ShuffleLines(d.DisplayLines(), options.nowSeconds())) text += line + "\n";
    d.SetText(text);
  });
}

}  // namespace zintra
