#pragma once
#include <QWidget>

namespace zintra {

// The dialog of its feature pane.
class COutLineDlg : public QWidget {
  Q_OBJECT
 public:
  explicit COutLineDlg(QWidget* parent = nullptr);
};

}  // namespace zintra
