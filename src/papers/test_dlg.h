#pragma once
#include <QWidget>

namespace zintra {

// The dialog of its feature pane.
class CTestDlg : public QWidget {
  Q_OBJECT
 public:
  explicit CTestDlg(QWidget* parent = nullptr);
};

}  // namespace zintra
