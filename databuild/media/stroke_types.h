#pragma once
// The 28 stroke types of the stroke palette, numbered 1 to 28 in palette order: the single
// strokes and the compound strokes of the keypad code table, then the five names the reverse
// table adds. The component-name list gives each name its number in this order.
#include <QImage>

#include <string>
#include <vector>

namespace databuild::media {

const std::vector<std::string>& StrokeTypeNames();
// The stroke drawn as a thick pen line in a square picture; null for an unknown number.
QImage DrawStrokeType(int number);

}  // namespace databuild::media
