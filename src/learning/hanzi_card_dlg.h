#pragma once
#include <QWidget>

namespace zintra {

// The dialog of its feature pane.
class CHanZiCardDlg : public QWidget {
  Q_OBJECT
 public:
  explicit CHanZiCardDlg(QWidget* parent = nullptr);
};

}  // namespace zintra
