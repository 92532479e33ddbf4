/*
 * Draws in memory every fixed file the pages expect: blank and grey cells, character and pinyin
 * grids, question cells, tick and cross marks, the stroke-type palette, numbered option circles,
 * spacers, small HTML pages and an empty movie. ShippedFiles renders each picture with the shared
 * picture-style helpers, encodes it as PNG and pairs it with its path under AppData.
 * ShippedFileStage writes the files one by one, creating their folders, and reports the count and
 * total size. Its declared input is the pinyin font file.
 */
#include "media/shipped_files.h"

#include <QFont>
#include <QPainterPath>

#include <filesystem>

#include "core/text_file.h"
#include "media/glyph_source.h"
#include "media/picture_style.h"
#include "media/pinyin_pictures.h"
#include "media/stroke_types.h"
#include "render/stroke_movie.h"

namespace databuild::media {
namespace {

// Colours used only by these pictures; the shared ones come from colours.
const QColor kTeal(0, 139, 139);
const QColor kDarkBlue(0, 0, 139);
const QColor kMarkGreen(0, 150, 70);
const QColor kMarkRed(210, 40, 40);

// A picture of one flat colour, used for blanks and spacers.
QImage Plain(QSize size, const QColor& c) { return NewPicture(size, c); }

// A square character cell: background first, then grid lines over the whole picture, with the
// diagonals when asked.
QImage CharacterCell(const QColor& background, const QColor& line, bool diagonals) {
  const QSize size(kCharacterPictureSize, kCharacterPictureSize);
  QImage img = NewPicture(size, background);
  QPainter p(&img);
  PreparePainter(p);
  DrawCharacterGrid(p, QRectF(QPointF(0, 0), size), line, diagonals);
  return img;
}

// A text centred in a picture, as outlines of the pinyin font.
void DrawCentredText(QPainter& p, const QRectF& box, const QString& text, double pixelSize, const QColor& ink) {
  // The font is bold and its pixel size is truncated to an integer.
  QFont font("Noto Sans CJK SC");
  font.setPixelSize(static_cast<int>(pixelSize));
  font.setBold(true);
  QPainterPath path;
  path.addText(0, 0, font, text);
  // The path is moved by the gap between the box centre and its own bounding-box centre. The
  // visible ink is centred, not the font's line box, so "?" and digits sit in the middle.
  const QRectF r = path.boundingRect();
  p.fillPath(path.translated(box.center() - r.center()), ink);
}

QImage QuestionCell() {
  const QSize size(kCharacterPictureSize, kCharacterPictureSize);
  // The transparent background lets the cell lie over any page colour.
  QImage img = NewPicture(size, QColor(0, 0, 0, 0));
  QPainter p(&img);
  PreparePainter(p);
  QPen pen(kTeal, 3);
  pen.setDashPattern({4, 3});
  p.setPen(pen);
  // The frame is inset 4 pixels so the 3-pixel dashed pen is not cut at the picture's edge.
  p.drawRoundedRect(QRectF(4, 4, size.width() - 8, size.height() - 8), 10, 10);
  DrawCentredText(p, QRectF(QPointF(0, 0), size), "?", 88, kTeal);
  return img;
}

QImage PinyinQuestion() {
  // Transparent picture of the pinyin size with pale green writing lines and a green question
  // mark.
  QImage img = NewPicture(kPinyinPictureSize, QColor(0, 0, 0, 0));
  QPainter p(&img);
  PreparePainter(p);
  const QRectF area(QPointF(0, 0), kPinyinPictureSize);
  DrawPinyinLines(p, area, QColor(150, 200, 170));
  DrawCentredText(p, area, "?", 64, kMarkGreen);
  return img;
}

// true draws a three-point tick, false two crossing diagonals. Both use the same green 9-pixel pen
// with round ends.
QImage Mark(bool tick) {
  QImage img = NewPicture(QSize(64, 64), QColor(0, 0, 0, 0));
  QPainter p(&img);
  PreparePainter(p);
  p.setPen(QPen(kMarkGreen, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  if (tick) {
    p.drawPolyline(QPolygonF({QPointF(12, 34), QPointF(27, 50), QPointF(53, 15)}));
  } else {
    p.drawLine(QPointF(15, 15), QPointF(49, 49));
    p.drawLine(QPointF(49, 15), QPointF(15, 49));
  }
  return img;
}

// The option numbers of the test pages: black outline for the question, green for the right
// answer, red for a wrong choice.
QImage OptionNumber(int n, const QColor& colour, bool filled) {
  QImage img = NewPicture(QSize(95, 95), QColor(0, 0, 0, 0));
  QPainter p(&img);
  PreparePainter(p);
  p.setPen(QPen(colour, 5));
  p.setBrush(filled ? QBrush(colour) : QBrush(Qt::NoBrush));
  // The circle spans 6 to 89 in the 95-pixel picture, leaving room for the 5-pixel pen.
  p.drawEllipse(QRectF(6, 6, 83, 83));
  // On a filled circle the number is white; on an outline it takes the circle's colour.
  DrawCentredText(p, QRectF(0, 0, 95, 95), QString::number(n), 54, filled ? QColor(Qt::white) : colour);
  return img;
}

// An empty HTML page with the given body colour and the context menu switched off; lines end in CR
// LF.
std::string Page(const char* background) {
  // The pages' own skeleton; their text is ASCII, so GBK and UTF-8 agree.
  return std::string("<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=GB2314\"/>\r\n"
                     "<style type =\"text/css\">*{margin:0; padding:0; }</style>\r\n</head>\r\n"
                     "<body bgcolor=\"") +
         background + "\" oncontextmenu=self.event.returnValue=false >\r\n</body>\r\n</html>\r\n";
}

// A page that centres HanZi.gif at 300 x 300 on white.
std::string GifPage() {
  return "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=GB2314\"/>\r\n"
         "<style type =\"text/css\">*{margin:0; padding:0; }</style>\r\n</head>\r\n"
         "<body bgcolor=\"#FFFFFF\" oncontextmenu=self.event.returnValue=false >\r\n"
         "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\" height=\"100%\"><tr>"
         "<td align=\"center\" valign=\"middle\"><img src=\"HanZi.gif\" width=\"300\" height=\"300\" /></td>"
         "</tr></table>\r\n</body>\r\n</html>\r\n";
}

}  // namespace

std::vector<ShippedFile> ShippedFiles() {
  // The pinyin font is the one the question marks and numbers use.
  PinyinShaper fontLoader;
  std::vector<ShippedFile> files;
  // Each picture is encoded as soon as it is drawn and stored with its path relative to AppData.
  auto png = [&](const std::string& path, const QImage& img) { files.push_back({path, EncodePng(img)}); };
  const QSize cell(kCharacterPictureSize, kCharacterPictureSize);
  // One grid picture serves both Common/png and temp.
  const QImage grid = CharacterCell(Qt::white, colours::kGridLine, false);
  png("Common/png/blank.png", Plain(cell, Qt::white));
  png("Common/png/GrayBlank.png", Plain(cell, colours::kGrayCell));
  png("Common/png/HanZiGrid.png", grid);
  {
    QImage lines = NewPicture(kPinyinPictureSize, Qt::white);
    QPainter p(&lines);
    PreparePainter(p);
    DrawPinyinLines(p, QRectF(QPointF(0, 0), kPinyinPictureSize), colours::kGridLine);
    // Painting ends before the picture is encoded, so the lines are in it.
    p.end();
    png("Common/png/PinYinGrid.png", lines);
  }
  png("Common/png/GrayBlankMiZiGe.png", CharacterCell(colours::kGrayCell, colours::kGrayCellLine, true));
  png("Common/png/HZQuestion.png", QuestionCell());
  png("Common/png/CrossGreen.png", Mark(false));
  png("Common/png/TickGreen.png", Mark(true));
  png("Common/png/SoftPYGreenQst.png", PinyinQuestion());
  // One palette picture per stroke-type name, numbered from 1; preview.cpp reads them back by the
  // same numbering.
  for (int n = 1; n <= static_cast<int>(StrokeTypeNames().size()); ++n)
    png("Resource/png/bihua/" + std::to_string(n) + ".png", DrawStrokeType(n));
  // Options 1 to 4 each get three variants: black outline, green filled and red filled.
  for (int n = 1; n <= 4; ++n) {
    png("Resource/Test/black/" + std::to_string(n) + ".png", OptionNumber(n, colours::kWeakBlack, false));
    png("Resource/Test/green/" + std::to_string(n) + ".png", OptionNumber(n, kMarkGreen, true));
    png("Resource/Test/red/" + std::to_string(n) + ".png", OptionNumber(n, kMarkRed, true));
  }
  png("Resource/Test/BlankGray.png", Plain(QSize(56, 56), colours::kGrayCell));
  png("Resource/Game/GrayBlank.png", Plain(cell, colours::kGrayCell));
  // Beside the pages written into temp/: the word page's spacer and the copybook's cells.
  png("temp/BlankDarkBlue.png", Plain(QSize(10, 120), kDarkBlue));
  png("temp/Blank.png", Plain(QSize(56, 56), Qt::white));
  png("temp/HanZiGrid.png", grid);
  png("temp/png/9999.png", Plain(QSize(56, 56), Qt::white));
  files.push_back({"Common/blank.html", Page("#FFFFFF")});
  files.push_back({"Common/GrayBlank.html", Page("#CFCFCF")});
  files.push_back({"temp/HanZiGif.html", GifPage()});
  // A movie written with no elements is the empty movie.
  files.push_back({"Common/Blank.swf", zintra::render::WriteStrokeMovie({})});
  return files;
}

Stage ShippedFileStage() {
  Stage stage;
  stage.name = "shipped-files";
  // Only four of the written files are named as outputs, one from each kind of folder.
  stage.outputs = {"Common/png/blank.png", "Resource/png/bihua/28.png", "Common/Blank.swf", "temp/HanZiGif.html"};
  stage.inputs = [](const BuildContext&) { return std::vector<std::string>{kPinyinFontFile}; };
  stage.run = [](const BuildContext& ctx) {
    std::size_t bytes = 0;
    const auto files = ShippedFiles();
    for (const auto& f : files) {
      const std::string path = ctx.appDataDir + f.path;
      // Parent folders are created first because the paths reach into subfolders such as
      // Resource/Test/green. Any failed write stops the stage with the path.
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      if (!zintra::WriteFileAtomically(path, f.bytes)) throw BuildError{"cannot write " + path};
      bytes += f.bytes.size();
    }
    // The count and the byte total cover every file written.
    ctx.report->Figure("shipped pictures and pages", "files", std::to_string(files.size()));
    ctx.report->Figure("shipped pictures and pages", "bytes", std::to_string(bytes));
  };
  return stage;
}

}  // namespace databuild::media
