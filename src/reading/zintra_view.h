#pragma once
// CZintraView: the rich-edit reading view that fills the window when no pane is shown. It
// carries the reading format (bold, size, colours, face), applies it again after a paste, scrolls
// three lines per wheel turn, hides the dictionary window on a click and looks a double-clicked
// English word up; it reports the character the learner points at.
#include <QTextEdit>
#include <functional>
#include <string>

#include "kernel/window_timers.h"
#include "reading/reading_format.h"

namespace zintra {

class CMiniHtmlDlg;

class CZintraView : public QTextEdit {
  Q_OBJECT
 public:
  explicit CZintraView(QWidget* parent = nullptr);
  // Font face, size in points and the colours (r + 256 g + 65536 b) of the settings.
  void ApplyLook(const QString& face, int pointSize, int textColor, int backgroundColor);
  // Start-up: writable, with the text moved 50 pixels right.
  void MakeWritable();

  // The whole text in the format, which also becomes the default; caret to the start.
  void ApplyReadingFormat(const reading::ReadingFormat& format);
  const reading::ReadingFormat& readingFormat() const { return format_; }
  // The character height in twips (20 per point; may hold half points).
  int heightTwips() const { return heightTwips_; }
  // The whole text at the height; the stored font size follows in whole points.
  void ApplyHeight(int heightTwips);
  void ApplyTextColor(int colorRef);
  void ApplyBackground(int colorRef);

  void SetDictionaryWindow(CMiniHtmlDlg* window) { dictionary_ = window; }
  // Speaks the English word and looks it up (the double click's lookup, timer 430).
  std::function<void(const std::string&)> speakPrompt;
  // Called after a paste once the reading format is back.
  std::function<void()> onPasted;
  // The Chinese character the caret is on or that alone is selected, whenever it changes hands.
  std::function<void(const std::string&)> onCharacterPointed;

  WindowTimers& timers() { return timers_; }
  void OnTimer(int id);
  // Runs the double-click lookup on the current selection.
  void LookUpSelection();

 protected:
  void insertFromMimeData(const QMimeData* source) override;
  void wheelEvent(QWheelEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  void ApplyColoursSheet();

  reading::ReadingFormat format_;
  QColor shownTextColor_;
  int heightTwips_ = 32 * 20;
  CMiniHtmlDlg* dictionary_ = nullptr;
  WindowTimers timers_;
};

}  // namespace zintra
