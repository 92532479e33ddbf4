#pragma once
// What surrounds the caret of a Qt text box, for the rule that finds the pointed-at character.
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "reading/selection_word.h"

namespace zintra::reading {

inline CaretText CaretTextOf(const QTextEdit& box) {
  const QTextCursor cursor = box.textCursor();
  CaretText out;
  out.selection = cursor.selectedText().toStdString();
  const QString line = cursor.block().text();
  const int at = cursor.positionInBlock();
  // A character outside the basic plane takes two UTF-16 units.
  int from = at - 1;
  if (from > 0 && line.at(from).isLowSurrogate() && line.at(from - 1).isHighSurrogate()) --from;
  if (from >= 0) out.before = line.mid(from, at - from).toStdString();
  int to = at + 1;
  if (to < line.size() && line.at(at).isHighSurrogate() && line.at(to).isLowSurrogate()) ++to;
  if (at < line.size()) out.after = line.mid(at, to - at).toStdString();
  return out;
}

}  // namespace zintra::reading
