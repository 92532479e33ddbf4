#include "reading/reading_commands.h"

#include "reading/font_size_rule.h"
#include "reading/reading_format.h"
#include "reading/zintra_view.h"

namespace zintra {

void RegisterReadingCommands(FeatureHost& host, CZintraView& view, UiSettings& settings, ReadingCommandSinks sinks) {
  host.AddCommand(
      ID_FONT_FONTSIZE,
      CommandRouter::Handler([&view, &settings, sinks](const CommandEvent& e) {
        const reading::FontSizeDecision d = reading::ReadFontSizeText(e.text, view.heightTwips());
        if (d.refused) {
          if (sinks.setFontSizeCombo) sinks.setFontSizeCombo(d.comboText);
          if (sinks.notice) sinks.notice(kNoticeProblem, reading::kFontSizeRefusal, 5);
          return;
        }
        if (!d.apply) return;
        settings.fontSize = d.fontSize;
        view.ApplyHeight(d.heightTwips);
      }),
      {}, CommandLayer::View);
  host.AddCommand(
      ID_FONT_COLOR,
      CommandRouter::Handler([&view, &settings](const CommandEvent& e) {
        view.ApplyTextColor(e.color);
        if (e.color >= 0) settings.textColor = e.color;
      }),
      {}, CommandLayer::View);
  host.AddCommand(
      ID_BACK_COLOR,
      CommandRouter::Handler([&view, &settings](const CommandEvent& e) {
        if (e.color < 0) return;
        view.ApplyBackground(e.color);
        settings.backgroundColor = e.color;
      }),
      {}, CommandLayer::View);
  host.AddCommand(
      ID_UI_DEFAULT,
      [&view, &settings, sinks] {
        const reading::ReadingFormat f = reading::DefaultReadingFormat();
        settings.fontSize = f.fontSize;
        settings.textColor = f.textColor;
        settings.backgroundColor = f.backgroundColor;
        view.ApplyReadingFormat(f);
        if (sinks.setFontSizeCombo) sinks.setFontSizeCombo(std::to_string(f.fontSize));
      },
      {}, CommandLayer::View);
}

}  // namespace zintra
