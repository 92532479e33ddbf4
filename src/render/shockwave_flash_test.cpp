#include "render/shockwave_flash.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

#include "render/movie_fixture.h"
#include "render/stroke_colouring.h"

namespace zintra::render {
namespace {

using testing::PartCentre;
using testing::TinyMovie;
using testing::WriteMovie;

using Colours = std::map<std::string, std::pair<QRgb, QRgb>>;

Colours Snapshot(const StrokeMovieState& s) {
  Colours c;
  for (const auto& e : s.elements()) c[e.id] = {e.movieColour.rgba(), e.gapColour.rgba()};
  return c;
}

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    movie = dir.filePath("HanZi.swf");
    blank = dir.filePath("Blank.swf");
    WriteMovie(movie, TinyMovie());
    WriteMovie(blank, StrokeMovie{});
  }
  QTemporaryDir dir;
  QString movie, blank;
  CShockwaveflash1 player;
};

TEST_F(PlayerTest, ColourRequestChangesOnlyTheAddressedColourOfTheAddressedElement) {
  player.LoadMovie(0, movie);
  ASSERT_EQ(player.state().elements().size(), 22u);
  const Colours before = Snapshot(player.state());

  // Exactly as the dialogs write them, then with the attributes reordered and spread out: the
  // request is read as XML, not by position.
  const QString movieReq =
      "<invoke name=\"SetMovieColor\" returntype=\"xml\"><arguments><string>013</string><string>193</string>"
      "<string>133</string><string>63</string><string>255</string></arguments></invoke>";
  const QString gapReq =
      "<invoke returntype='xml'  name='SetGapColor'>\n <arguments>\n  <string>013</string><string>1</string>"
      "<string>2</string><string>3</string><string>40</string>\n </arguments>\n</invoke>";
  EXPECT_EQ(movieReq, MovieColourRequest("013", 193, 133, 63, 255));
  EXPECT_EQ(player.CallFunction(movieReq), "<undefined/>");
  EXPECT_EQ(player.CallFunction(gapReq), "<undefined/>");

  Colours expected = before;
  expected["013"] = {qRgba(193, 133, 63, 255), qRgba(1, 2, 3, 40)};
  EXPECT_EQ(Snapshot(player.state()), expected);

  // Elements the movie lacks: part 10, a stroke it does not have, the empty id.
  for (const char* id : {"0110", "033", "9999"}) {
    EXPECT_EQ(player.CallFunction(MovieColourRequest(id, 9, 9, 9, 9)), "") << id;
    EXPECT_EQ(player.CallFunction(GapColourRequest(id, 9, 9, 9, 9)), "") << id;
  }
  EXPECT_EQ(Snapshot(player.state()), expected);
}

TEST_F(PlayerTest, MalformedRequestsChangeNothing) {
  player.LoadMovie(0, movie);
  const Colours before = Snapshot(player.state());
  const QString args = "<arguments><string>013</string><string>1</string><string>2</string>"
                       "<string>3</string><string>4</string></arguments>";
  const QString bad[] = {
      "",
      "SetMovieColor 013 1 2 3 4",
      "<invoke name=\"SetMovieColor\" returntype=\"xml\">" + args,                   // not closed
      "<invoke name=\"SetMovieColor\">" + args + "</invoke><invoke/>",               // two roots
      "<invoke name=\"SetFillColor\" returntype=\"xml\">" + args + "</invoke>",       // other function
      "<call name=\"SetMovieColor\">" + args + "</call>",                           // other root
      "<invoke name=\"SetMovieColor\"><arguments><string>013</string><string>1</string><string>2</string>"
      "<string>3</string></arguments></invoke>",                                     // four arguments
      "<invoke name=\"SetMovieColor\"><arguments><string>013</string><string>1</string><string>2</string>"
      "<string>3</string><string>256</string></arguments></invoke>",                 // out of range
      "<invoke name=\"SetMovieColor\"><arguments><string>013</string><string>1</string><string>-2</string>"
      "<string>3</string><string>4</string></arguments></invoke>",                   // negative
      "<invoke name=\"SetGapColor\"><arguments><string>013</string><string>red</string><string>2</string>"
      "<string>3</string><string>4</string></arguments></invoke>",                   // not a number
      "<invoke name=\"SetGapColor\"><arguments><string>013</string><string>1<b/></string><string>2</string>"
      "<string>3</string><string>4</string></arguments></invoke>",                   // markup in a value
  };
  for (const QString& request : bad) {
    EXPECT_EQ(player.CallFunction(request), "") << request.toStdString();
    EXPECT_EQ(Snapshot(player.state()), before) << request.toStdString();
  }
}

TEST_F(PlayerTest, MissingOrUnreadableFileShowsNothing) {
  player.LoadMovie(0, movie);
  player.LoadMovie(0, dir.filePath("none.swf"));
  EXPECT_TRUE(player.state().empty());
  EXPECT_EQ(player.CallFunction(MovieColourRequest("013", 1, 2, 3, 255)), "");

  QFile junk(dir.filePath("junk.swf"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("FWS\x09 not a movie");
  junk.close();
  player.LoadMovie(0, junk.fileName());
  EXPECT_TRUE(player.state().empty());

  player.resize(64, 64);
  const QImage shot = player.grab().toImage();
  for (int y = 0; y < shot.height(); y += 7)
    for (int x = 0; x < shot.width(); x += 7) ASSERT_EQ(shot.pixelColor(x, y), QColor(Qt::white));
}

TEST_F(PlayerTest, SamePathKeepsTheMovieUntilTheBlankMovieIsLoadedInBetween) {
  player.LoadMovie(0, movie);
  player.CallFunction(MovieColourRequest("011", 255, 0, 0, 255));
  WriteMovie(movie, TinyMovie(3));  // the next character's movie under the same name

  player.LoadMovie(0, movie);
  EXPECT_EQ(player.state().elements().size(), 22u);
  EXPECT_EQ(player.state().Find("011")->movieColour, QColor(255, 0, 0));

  player.LoadMovie(0, blank);
  EXPECT_TRUE(player.state().empty());
  player.LoadMovie(0, movie);
  EXPECT_EQ(player.state().elements().size(), 32u);
  EXPECT_EQ(player.state().Find("011")->movieColour, QColor(0, 0, 0));
}

TEST_F(PlayerTest, RenderShowsColouredPartsScaledAndCentred) {
  player.LoadMovie(0, movie);
  player.CallFunction(MovieColourRequest(kWholeCharacterId, 204, 204, 204, 0));
  player.CallFunction(GapColourRequest(kWholeCharacterId, 204, 204, 204, 0));
  for (int s = 1; s <= 2; ++s)
    for (int p = 0; p < kPartsPerStroke; ++p) {
      const bool shown = s == 1 && p < 5;
      const int alpha = shown ? 255 : 0;
      player.CallFunction(MovieColourRequest(PartElementId(s, p), 200, 0, 0, alpha));
      player.CallFunction(GapColourRequest(PartElementId(s, p), 200, 0, 0, alpha));
    }

  // A wide widget: the movie is a centred square of the widget's height.
  player.resize(512, 256);
  const QImage shot = player.grab().toImage();
  ASSERT_EQ(shot.size(), QSize(512, 256));
  const auto at = [&](QPointF movieUnits) {
    return shot.pixelColor(int(128 + movieUnits.x() / 4), int(movieUnits.y() / 4));
  };
  for (int p = 0; p < kPartsPerStroke; ++p) {
    EXPECT_EQ(at(PartCentre(1, p)), p < 5 ? QColor(200, 0, 0) : QColor(Qt::white)) << p;
    EXPECT_EQ(at(PartCentre(2, p)), QColor(Qt::white)) << p;
  }
  // The grid keeps the movie's own grey.
  EXPECT_EQ(at({20, 20}), QColor(207, 207, 207));
  EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::white));  // left of the square
  EXPECT_EQ(shot.pixelColor(130, 2), QColor(207, 207, 207));
}

TEST_F(PlayerTest, GapColourClosesTheSeamBetweenParts) {
  player.LoadMovie(0, movie);
  // At this size the edge between parts 0 and 1 of stroke 1 (x = 180) falls inside pixel 43,
  // which each part covers only in part.
  player.resize(250, 250);
  const QPoint seam(int(180 * 250.0 / 1024), 50);
  ASSERT_EQ(seam.x(), 43);
  for (int gapAlpha : {0, 255}) {
    for (int p = 0; p < 2; ++p) {
      player.CallFunction(MovieColourRequest(PartElementId(1, p), 200, 0, 0, 255));
      player.CallFunction(GapColourRequest(PartElementId(1, p), 200, 0, 0, gapAlpha));
    }
    player.CallFunction(MovieColourRequest(kWholeCharacterId, 0, 0, 0, 0));
    player.CallFunction(GapColourRequest(kWholeCharacterId, 0, 0, 0, 0));
    const QColor c = player.grab().toImage().pixelColor(seam);
    if (gapAlpha == 0) EXPECT_NE(c, QColor(200, 0, 0)) << "the fixture shows no seam";
    else EXPECT_EQ(c, QColor(200, 0, 0));
  }
}

}  // namespace
}  // namespace zintra::render
