// Draws the first strokes of a character's movie in the stroke-movie player the way the
// stroke-order demonstration does (grey character, then stroke after stroke in dark cyan) and
// saves the player's picture, for looking at the player without the whole program. STROKES may
// be "S.P": S whole strokes, then the first P parts of stroke S + 1.
//   stroke_player_snapshot PROGRAM_FOLDER CHARACTER STROKES[.PARTS] OUT.png [SIZE]
#include <QApplication>
#include <QImage>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/path_table.h"
#include "core/query_layer.h"
#include "render/shockwave_flash.h"
#include "render/stroke_colouring.h"

using namespace zintra;
using namespace zintra::render;

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: stroke_player_snapshot PROGRAM_FOLDER CHARACTER STROKES[.PARTS] OUT.png [SIZE]\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const PathTable paths = PathTable::For(argv[1]);
  std::filesystem::create_directories(paths.tempFolder);
  QueryLayer query(paths);

  CShockwaveflash1 player;
  const int size = argc > 5 ? std::stoi(argv[5]) : 360;
  player.resize(size, size);
  ManualClock clock;
  StrokeColouring* colouring = nullptr;
  TimerSet timers(clock, [&](int id) { colouring->OnTimer(id); });
  StrokeColouring demo(player, timers, kDemonstrationColouringTimers);
  colouring = &demo;

  demo.LoadStrokeMovie(query, argv[2], paths.tempFolder + kDemonstrationMovieFile);
  if (player.state().empty()) {
    std::fprintf(stderr, "no movie for %s in %s\n", argv[2], paths.movieStore.c_str());
    return 1;
  }
  demo.ResetStrokeColours(StrokePreset::Grey);
  demo.SetMovieColor(kGridId, 207, 207, 207, 255);
  const std::string count = argv[3];
  const int strokes = std::stoi(count);
  const auto dot = count.find('.');
  const int parts = dot == std::string::npos ? 0 : std::stoi(count.substr(dot + 1));
  for (int s = 1; s <= strokes; ++s) {
    demo.AnimateStroke(s, QColor(0, 139, 139), kDemonstrationTickMs);
    AdvanceTo(clock, timers, clock.NowMs() + 600);
  }
  if (parts > 0) {
    demo.AnimateStroke(strokes + 1, QColor(0, 139, 139), kDemonstrationTickMs);
    AdvanceTo(clock, timers, clock.NowMs() + kDemonstrationTickMs * parts);
  }
  if (!player.grab().toImage().save(QString::fromLocal8Bit(argv[4]))) return 1;
  return 0;
}
