#pragma once
#include <QWidget>

namespace zintra {

// The dialog of its feature pane.
class CSentenceExerciseDlg : public QWidget {
  Q_OBJECT
 public:
  explicit CSentenceExerciseDlg(QWidget* parent = nullptr);
};

}  // namespace zintra
