#pragma once
// CMyCaptionBar: the green message bar under the ribbon for short notices.
#include <QFrame>
#include "kernel/command_ids.h"

class QLabel;

namespace zintra {

class CMyCaptionBar : public QFrame {
  Q_OBJECT
 public:
  static constexpr int kCommandId = ID_CAPTION_BAR;
  explicit CMyCaptionBar(QWidget* parent = nullptr);
  void SetText(const QString& text);
  QString text() const;
  void SetBackground(const QColor& color);

 private:
  QLabel* icon_;
  QLabel* text_;
};

}  // namespace zintra
