#pragma once
// The ribbon's pictures: a rounded tile in the category's colour carrying one character.
#include <QColor>
#include <QIcon>
#include <QString>

namespace zintra {

QIcon GlyphIcon(const QString& glyph, const QColor& color, int size = 40);
// A colour button's picture: the glyph over a bar of the chosen colour.
QIcon ColourIcon(const QString& glyph, const QColor& tile, const QColor& chosen, int size = 40);
// The colour of a category's tiles.
QColor CategoryColor(const QString& category);

}  // namespace zintra
