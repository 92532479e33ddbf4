#pragma once
#include <QWidget>

namespace zintra {

// The dialog of its feature pane.
class CCreateScriptDlg : public QWidget {
  Q_OBJECT
 public:
  explicit CCreateScriptDlg(QWidget* parent = nullptr);
};

}  // namespace zintra
