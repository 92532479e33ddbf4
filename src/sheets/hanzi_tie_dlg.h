#pragma once
// CHanZiTieDlg: the copybook dialog. The title strip runs across the top; below it the text
// field and, beside it, the pinyin (annotation) field. The rules live in CopybookTextController.
#include <QWidget>
#include <memory>

#include "sheets/copybook_text_controller.h"

class QLabel;
class QLineEdit;
class QTextEdit;

namespace zintra {

class CHanZiTieDlg : public QWidget, public CopybookFields {
  Q_OBJECT
 public:
  // Until Connect the dialog stays an empty view.
  explicit CHanZiTieDlg(QWidget* parent = nullptr);
  ~CHanZiTieDlg() override;

  // Declares the copybook commands over the services.
  void Connect(FeatureHost& host, const Services& services);
  CopybookTextController* controller() const { return controller_.get(); }

  // CopybookFields
  std::string Text() const override;
  std::string Pinyin() const override;
  void SetPinyin(const std::string& text) override;
  void MarkInPinyin(const std::string& mark, int color) override;

  QTextEdit* textField() const { return text_; }
  QTextEdit* pinyinField() const { return pinyin_; }
  QLineEdit* titleField() const { return title_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  std::unique_ptr<CopybookTextController> controller_;
  QLineEdit* title_ = nullptr;
  QLabel* textLabel_ = nullptr;
  QLabel* pinyinLabel_ = nullptr;
  QTextEdit* text_ = nullptr;
  QTextEdit* pinyin_ = nullptr;
};

}  // namespace zintra
