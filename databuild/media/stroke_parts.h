#pragma once
// Cuts a stroke into pieces across its centre line, in writing order, so that painting the
// pieces one after another draws the stroke the way a pen would.
//
// Every point of the outline goes to the piece whose stretch of the centre line is nearest to
// it: straight stretches own a band bounded by lines perpendicular to the centre line, a bend
// owns the wedge on its outer side, and on the inner side of a bend the angle bisector divides
// the two stretches (perpendiculars there would cross and make pieces overlap). The ends own
// the caps beyond the centre line. Neighbouring pieces are built from the very same cut points,
// so they meet without gap or overlap.
#include <QPainterPath>
#include <QPointF>

#include <vector>

namespace databuild::media {

std::vector<QPainterPath> CutStroke(const QPainterPath& outline, const std::vector<QPointF>& median, int parts);

}  // namespace databuild::media
