/*
 * The demonstration window owns a stroke-movie player that fills it. It sits kSide pixels square,
 * centred on the primary screen. Build makes a StrokeDemo over the player, the window's timer set
 * and a copy of the connected services, with showing and hiding bound to this window. Timer ticks
 * are forwarded to whichever demo currently exists. Connect and UseClock each rebuild the demo, so
 * a change of services or clock takes effect only through them.
 */
#include "learning/show_hanzi_stroke_dlg.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "render/shockwave_flash.h"

namespace zintra {

CShowHanZiStrokeDlg::CShowHanZiStrokeDlg(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      timers_([this](int id) {
        // The check covers ticks that arrive while no demo exists, such as between the reset and
        // the rebuild in UseClock.
        if (demo_) demo_->OnTimer(id);
      }) {
  setWindowTitle(QStringLiteral("汀岚汉字汉语学习软件"));
  setObjectName(QStringLiteral("CShowHanZiStrokeDlg"));
  // Keys keep going to the exercise underneath while the strokes are drawn.
  setAttribute(Qt::WA_ShowWithoutActivating);
  player_ = new render::CShockwaveflash1(this);
  player_->setObjectName(QStringLiteral("strokePlayer"));
  QRect area(0, 0, kSide, kSide);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) area.moveCenter(screen->geometry().center());
  setGeometry(area);
  Build();
}

CShowHanZiStrokeDlg::~CShowHanZiStrokeDlg() = default;

void CShowHanZiStrokeDlg::Connect(learning::StrokeDemoServices services) {
  services_ = std::move(services);
  Build();
}

void CShowHanZiStrokeDlg::UseClock(const Clock& clock) {
  // The old demo holds a reference to the old timer set, so it is dropped before the clock, and
  // with it the set, changes.
  demo_.reset();
  timers_.UseClock(clock);
  Build();
}

void CShowHanZiStrokeDlg::Build() {
  learning::StrokeDemoServices s = services_;
  s.showWindow = [this] {
    showNormal();
    raise();
  };
  s.hideWindow = [this] { hide(); };
  demo_ = std::make_unique<learning::StrokeDemo>(*player_, timers_.set(), std::move(s));
}

void CShowHanZiStrokeDlg::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (player_) player_->setGeometry(0, 0, width(), height());
}

void CShowHanZiStrokeDlg::closeEvent(QCloseEvent* e) {
  // Closed before the end: the window hides and waits for the next demonstration.
  demo_->Stop();
  hide();
  // Ignoring the event keeps the window alive, so the same window serves the next demonstration.
  e->ignore();
}

}  // namespace zintra
