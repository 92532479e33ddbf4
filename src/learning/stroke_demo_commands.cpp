#include "learning/stroke_demo_commands.h"

#include "kernel/command_ids.h"
#include "learning/show_hanzi_stroke_dlg.h"
#include "render/stroke_colouring.h"

namespace zintra {

void RegisterStrokeDemo(FeatureHost& host, const Services& services, CShowHanZiStrokeDlg& dialog) {
  CZintraApp& app = services.app;
  learning::StrokeDemoServices s;
  s.notice = [&services](int kind, const std::string& text, int seconds) { services.PostNotice(kind, text, seconds); };
  s.suppressNextNotice = [&services] { services.tasks.SuppressNextNotice(); };
  s.focusActivePane = [&services] { services.frame.FocusActivePane(); };
  s.strokeCount = [&app](const std::string& c) { return app.strokeNames.CountOf(c); };
  s.query = app.queries.get();
  s.movieFile = app.paths.tempFolder + render::kDemonstrationMovieFile;
  dialog.Connect(std::move(s));

  host.AddGuardedCommand(ID_SHOW_HANZI_STROKE, [&services, &app, &dialog] {
    DemonstrateAndRecord(services, dialog, app.currentCharacter);
  });
}

void DemonstrateAndRecord(const Services& services, CShowHanZiStrokeDlg& dialog, const std::string& character) {
  dialog.ShowStrokeDemo(character);
  if (services.app.records) services.app.records->AddUnmastered(character);
  // The demonstration keeps the next notice back for the record it makes; recording posts none,
  // and a suppression left standing would swallow whatever the learner does next.
  services.tasks.ClearSuppressNextNotice();
}

}  // namespace zintra
