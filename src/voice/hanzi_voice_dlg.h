#pragma once
#include <QWidget>

namespace zintra {

// The dialog of its feature pane.
class CHanZiVoiceDlg : public QWidget {
  Q_OBJECT
 public:
  explicit CHanZiVoiceDlg(QWidget* parent = nullptr);
};

}  // namespace zintra
