#include "learning/stroke_demo_commands.h"

#include "learning/show_hanzi_stroke_dlg.h"
#include "render/stroke_colouring.h"

namespace zintra {

void RegisterStrokeDemo(FrameController& frame, CShowHanZiStrokeDlg& dialog) {
  CZintraApp& app = frame.app();
  learning::StrokeDemoServices s;
  s.notice = [&frame](int kind, const std::string& text, int seconds) { frame.PostNotice(kind, text, seconds); };
  s.suppressNextNotice = [&frame] { frame.SuppressNextNotice(); };
  s.focusActivePane = [&frame] { frame.FocusActivePane(); };
  s.strokeCount = [&app](const std::string& c) { return app.strokeNames.CountOf(c); };
  s.query = app.queries.get();
  s.movieFile = app.paths.tempFolder + render::kDemonstrationMovieFile;
  dialog.Connect(std::move(s));

  frame.RegisterGuarded(ID_SHOW_HANZI_STROKE,
                        [&frame, &app, &dialog] { DemonstrateAndRecord(frame, dialog, app.currentCharacter); });
}

void DemonstrateAndRecord(FrameController& frame, CShowHanZiStrokeDlg& dialog, const std::string& character) {
  dialog.ShowStrokeDemo(character);
  if (frame.app().records) frame.app().records->AddUnmastered(character);
  // The demonstration keeps the next notice back for the record it makes; recording posts none,
  // and a suppression left standing would swallow whatever the learner does next.
  frame.ClearSuppressNextNotice();
}

}  // namespace zintra
