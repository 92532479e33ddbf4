#pragma once
#include <QWidget>

namespace zintra {

// The dialog of its feature pane.
class CHanZiGameDlg : public QWidget {
  Q_OBJECT
 public:
  explicit CHanZiGameDlg(QWidget* parent = nullptr);
};

}  // namespace zintra
