#pragma once
#include <QWidget>

namespace zintra {

// The dialog of its feature pane.
class CMainPlaylistDlg : public QWidget {
  Q_OBJECT
 public:
  explicit CMainPlaylistDlg(QWidget* parent = nullptr);
};

}  // namespace zintra
