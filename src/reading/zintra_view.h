#pragma once
// CZintraView: the rich-edit reading view that fills the window when no pane is shown.
#include <QTextEdit>

namespace zintra {

class CZintraView : public QTextEdit {
  Q_OBJECT
 public:
  explicit CZintraView(QWidget* parent = nullptr);
  // Font face, size in points and the colours (r + 256 g + 65536 b) of the settings.
  void ApplyLook(const QString& face, int pointSize, int textColor, int backgroundColor);
  // Start-up: writable, with the text moved 50 pixels right.
  void MakeWritable();
};

}  // namespace zintra
