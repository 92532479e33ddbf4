#pragma once
#include <QWidget>

namespace zintra {

// The dialog of its feature pane.
class CHanZiTieDlg : public QWidget {
  Q_OBJECT
 public:
  explicit CHanZiTieDlg(QWidget* parent = nullptr);
};

}  // namespace zintra
