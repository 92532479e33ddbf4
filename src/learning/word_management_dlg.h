#pragma once
#include <QWidget>

namespace zintra {

// The dialog of its feature pane.
class CWordManagementDlg : public QWidget {
  Q_OBJECT
 public:
  explicit CWordManagementDlg(QWidget* parent = nullptr);
};

}  // namespace zintra
