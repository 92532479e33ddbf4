/*
 * Draws one small picture per stroke type. A number picks a name from the stroke palette, and the
 * name is looked up in a fixed table of pen paths laid out in a 100 by 100 box. The path is drawn
 * as a thick round-capped line inside a thin grey frame. A number outside the palette, or a name
 * missing from the table, gives a null image.
 */
#include "media/stroke_types.h"

#include <QPainter>
#include <QPainterPath>

#include "media/picture_style.h"
#include "structure/stroke_palette.h"

#include <algorithm>

namespace databuild::media {
namespace {

// name must equal the palette's string exactly, or DrawStrokeType finds no shape for it.
struct Shape {
  const char* name;
  std::vector<QPointF> pen;  // the pen's path in a 100 x 100 box; a curve where `curved`
  bool curved;
};

// Built once on first call. It holds 28 entries; the four marked curved have three or four points,
// the rest are polylines.
const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {"点", {{42, 32}, {60, 58}}, false},
      {"横", {{18, 50}, {82, 48}}, false},
      {"竖", {{50, 14}, {50, 86}}, false},
      {"撇", {{64, 16}, {58, 55}, {26, 84}}, true},
      {"捺", {{28, 18}, {48, 60}, {80, 80}}, true},
      {"提", {{26, 70}, {76, 38}}, false},
      {"横折", {{20, 24}, {76, 24}, {76, 82}}, false},
      {"横撇", {{20, 24}, {72, 24}, {34, 80}}, false},
      {"竖折", {{34, 16}, {34, 76}, {82, 76}}, false},
      {"竖提", {{40, 14}, {40, 80}, {76, 56}}, false},
      {"竖钩", {{56, 14}, {56, 82}, {38, 68}}, false},
      {"斜钩", {{26, 16}, {60, 56}, {80, 84}, {80, 62}}, false},
      {"撇折", {{50, 16}, {26, 56}, {78, 50}}, false},
      {"撇点", {{56, 14}, {30, 48}, {70, 82}}, false},
      {"横折钩", {{18, 24}, {72, 24}, {72, 82}, {58, 72}}, false},
      {"竖弯钩", {{30, 14}, {30, 72}, {82, 74}, {84, 56}}, false},
      {"横折提", {{22, 24}, {58, 24}, {58, 78}, {82, 60}}, false},
      {"横折弯", {{18, 22}, {54, 22}, {54, 72}, {86, 74}}, false},
      {"竖折撇", {{40, 14}, {40, 44}, {72, 44}, {30, 86}}, false},
      {"横撇弯钩", {{22, 18}, {52, 18}, {34, 44}, {62, 48}, {58, 86}, {46, 78}}, false},
      {"横折弯钩", {{14, 22}, {48, 22}, {48, 72}, {84, 74}, {86, 56}}, false},
      {"竖折折钩", {{34, 14}, {34, 40}, {70, 40}, {70, 84}, {58, 74}}, false},
      {"横折折撇", {{20, 16}, {60, 16}, {44, 40}, {70, 40}, {34, 86}}, false},
      {"竖弯", {{34, 14}, {34, 72}, {84, 74}}, false},
      {"横钩", {{18, 44}, {78, 44}, {64, 60}}, false},
      {"弯钩", {{46, 14}, {62, 48}, {54, 84}, {40, 72}}, true},
      {"卧钩", {{18, 42}, {40, 80}, {80, 70}, {74, 48}}, true},
      {"横折折折钩", {{16, 14}, {46, 14}, {36, 34}, {62, 34}, {56, 84}, {44, 76}}, false},
  };
  return shapes;
}

}  // namespace

// The palette's numbers are those HanZiPartName.data gives, so the pictures follow its order.
const std::vector<std::string>& StrokeTypeNames() { return structure::StrokePalette(); }

QImage DrawStrokeType(int number) {
  const auto& names = StrokeTypeNames();
  // Numbers are 1-based: number 1 reads names[0].
  if (number < 1 || number > static_cast<int>(names.size())) return {};
  const auto found = std::find_if(Shapes().begin(), Shapes().end(), [&](const Shape& s) {
    return names[static_cast<std::size_t>(number - 1)] == s.name;
  });
  if (found == Shapes().end()) return {};
  const Shape& shape = *found;
  QImage img = NewPicture(QSize(kStrokeTypeSize, kStrokeTypeSize), Qt::white);
  QPainter p(&img);
  PreparePainter(p);
  // Drawn before the scale, so the frame is 2 pixels wide and inset by 1 pixel from the picture
  // edge.
  p.setPen(QPen(colours::kGrayCellLine, 2));
  p.drawRect(QRectF(1, 1, kStrokeTypeSize - 2, kStrokeTypeSize - 2));
  // Maps the 100-unit box onto the picture, so (50, 50) lands at the centre whatever
  // kStrokeTypeSize is. The pen width of 8 set later is in box units, so it scales too.
  p.scale(kStrokeTypeSize / 100.0, kStrokeTypeSize / 100.0);
  QPainterPath path(shape.pen.front());
  // With three points the middle one is the control of a quadratic: 撇 runs from (64,16) to
  // (26,84), pulled toward (58,55). With four points the middle two are cubic controls, as for 弯钩
  // and 卧钩.
  if (shape.curved && shape.pen.size() == 3) {
    path.quadTo(shape.pen[1], shape.pen[2]);
  } else if (shape.curved) {
    path.cubicTo(shape.pen[1], shape.pen[2], shape.pen[3]);
  } else {
    for (std::size_t i = 1; i < shape.pen.size(); ++i) path.lineTo(shape.pen[i]);
  }
  p.setPen(QPen(colours::kWeakBlack, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
  return img;
}

}  // namespace databuild::media
