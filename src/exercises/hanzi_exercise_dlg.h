#pragma once
#include <QWidget>

namespace zintra {

// The dialog of its feature pane.
class CHanZiExerciseDlg : public QWidget {
  Q_OBJECT
 public:
  explicit CHanZiExerciseDlg(QWidget* parent = nullptr);
};

}  // namespace zintra
