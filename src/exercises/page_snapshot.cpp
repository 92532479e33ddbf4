// Writes a page with the real page builders into a program folder, shows it in the page
// browser and saves what the browser shows, for looking at pages without the whole program.
//   page_snapshot PROGRAM_FOLDER palette OUT.png [WIDTH HEIGHT]
//   page_snapshot PROGRAM_FOLDER text SENTENCE OUT.png [WIDTH HEIGHT [ANSWERED]]
// "palette" is the stroke-type palette with the shipped pictures; "text" the text exercise
// page of the sentence: annotated and its pictures prepared as the exercise does, then the
// first ANSWERED questions answered (their pictures revealed, the question mark moved on).
#include <QApplication>
#include <QImage>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/annotation.h"
#include "core/lexicon.h"
#include "core/zintra_app.h"
#include "exercises/exercise_pages.h"
#include "render/explorer.h"
#include "render/page_display.h"
#include "render/web_schemes.h"
#include "sheets/picture_preparation.h"

using namespace zintra;
using namespace zintra::render;

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: page_snapshot PROGRAM_FOLDER palette OUT.png [WIDTH HEIGHT]\n"
               "       page_snapshot PROGRAM_FOLDER text SENTENCE OUT.png [WIDTH HEIGHT]\n");
  return 2;
}

// The text exercise's data for a sentence: its annotation and the pictures of task 11, then
// `answered` questions answered in order. False when the preparation refused the lists.
bool PrepareTextExercise(CZintraApp& app, const std::string& sentence, int answered) {
  const Lexicon lexicon = Lexicon::From(app.lists);
  app.annotation = Annotator(lexicon, app.lists.punctuation).AnnotateText(sentence);
  if (!PreparePictures(11, app)) return false;
  const auto& tokens = app.annotation.tokens;
  PicturePreparer preparer(app.lists.characterRecords, app.lists.movieCharacters, *app.queries, {});
  std::size_t question = preparer.NextTextQuestion(tokens, 0);
  for (int i = 0; i < answered && question < tokens.size(); ++i)
    question = RefreshTextExerciseItem(app, question);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Usage();
  const std::string mode = argv[2];
  const bool text = mode == "text";
  if (!text && mode != "palette") return Usage();
  if (text && argc < 5) return Usage();
  const int first = text ? 5 : 4;  // the optional size
  const std::string out = argv[first - 1];
  const int width = argc > first + 1 ? std::atoi(argv[first]) : 640;
  const int height = argc > first + 1 ? std::atoi(argv[first + 1]) : 480;
  const int answered = text && argc > first + 2 ? std::atoi(argv[first + 2]) : 0;

  if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  RegisterWebSchemes();
  QApplication app(argc, argv);

  CZintraApp zapp;
  zapp.InitCore(std::filesystem::absolute(argv[1]).string());
  const PathTable& paths = zapp.paths;
  SetPageFolder(paths.programFolder);

  CExplorer1 browser;
  browser.resize(width, height);
  browser.show();
  std::string page;
  if (text) {
    if (!PrepareTextExercise(zapp, argv[3], answered)) return 1;
    const TextExercisePage result = WriteTextExercisePage(paths, zapp.annotation.tokens, width);
    if (!result.written) return 1;
    std::printf("row pair height %d\n", result.rowPairHeight);
    page = paths.textExercisePage;
  } else {
    if (!WriteStrokePalette(paths, width)) return 1;
    page = paths.partClickPage;
  }

  int status = 1;
  QObject::connect(&browser, &CExplorer1::documentComplete, &app, [&](const QString& address, bool ok) {
    if (!ok) {
      std::fprintf(stderr, "cannot show %s\n", address.toLocal8Bit().constData());
      app.exit(1);
      return;
    }
    // The load is complete once the pictures are in; give the compositor time to paint them.
    QTimer::singleShot(500, &app, [&] {
      status = browser.grab().toImage().save(QString::fromStdString(out)) ? 0 : 1;
      app.exit(status);
    });
  });
  QTimer::singleShot(60000, &app, [&] {
    std::fprintf(stderr, "no page after a minute\n");
    app.exit(1);
  });
  ShowPage(browser, page);
  return app.exec();
}
