#include "exercises/hand_writing_input_dlg.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPointingDevice>
#include <QTest>

#include "exercises/hanzi_exercise_dlg.h"

namespace zintra {
namespace {

// Whether the ink holds a pixel between the background and black: the edge of a smooth line.
bool HasSoftEdge(const QImage& ink) {
  for (int y = 0; y < ink.height(); ++y)
    for (int x = 0; x < ink.width(); ++x) {
      const int g = qGray(ink.pixel(x, y));
      if (g > 40 && g < 200) return true;
    }
  return false;
}

// A 横 drawn left to right with the mouse or a finger, one move per 10 ms tick.
TEST(HandWritingPadWindow, MouseAndTouchWriteAStroke) {
  for (const bool touch : {false, true}) {
    CHandWritingInputDlg pad;
    ManualClock clock;
    pad.UseClock(clock);
    std::vector<WrittenStroke> written;
    std::vector<std::string> logged;
    pad.Connect([&](const WrittenStroke& s) { written.push_back(s); }, [&](const std::string& c) { logged.push_back(c); });
    pad.resize(400, 400);
    pad.show();
    QPointingDevice* screen = QTest::createTouchDevice();
    const QPoint start(80, 200);
    if (touch) QTest::touchEvent(&pad, screen).press(0, start);
    else QTest::mousePress(&pad, Qt::LeftButton, {}, start);
    QPoint at = start;
    for (int t = 1; t <= 40; ++t) {
      at += QPoint(6, 0);
      if (touch) QTest::touchEvent(&pad, screen).move(0, at);
      else QTest::mouseMove(&pad, at);
      AdvanceTo(clock, pad.timers(), t * kPadSampleMs);
    }
    EXPECT_TRUE(HasSoftEdge(pad.ink())) << touch;
    if (touch) QTest::touchEvent(&pad, screen).release(0, at);
    else QTest::mouseRelease(&pad, Qt::LeftButton, {}, at);
    ASSERT_EQ(written.size(), 1u) << touch;
    EXPECT_EQ(written[0].name, "横") << touch;
    EXPECT_EQ(logged, std::vector<std::string>{"1000000000"}) << touch;
    // The pad is clean for the next stroke.
    EXPECT_FALSE(HasSoftEdge(pad.ink())) << touch;
  }
}

TEST(HanZiExerciseWindow, KeysAsTheExerciseReadsThem) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    ExerciseKey::Kind kind;
    int value;
  } cases[] = {
      {Qt::Key_8, Qt::KeypadModifier, ExerciseKey::Keypad, 8},
      {Qt::Key_0, Qt::KeypadModifier, ExerciseKey::Keypad, 0},
      {Qt::Key_3, Qt::NoModifier, ExerciseKey::Palette, 3},
      {Qt::Key_E, Qt::NoModifier, ExerciseKey::Palette, 10},
      {Qt::Key_J, Qt::NoModifier, ExerciseKey::Palette, 21},
      {Qt::Key_M, Qt::NoModifier, ExerciseKey::Palette, 28},
      {Qt::Key_8, Qt::NoModifier, ExerciseKey::Other, 0},
      {Qt::Key_K, Qt::NoModifier, ExerciseKey::Other, 0},
      {Qt::Key_F1, Qt::NoModifier, ExerciseKey::Demonstrate, 0},
      {Qt::Key_Down, Qt::NoModifier, ExerciseKey::Next, 0},
      {Qt::Key_Return, Qt::NoModifier, ExerciseKey::Other, 0},
  };
  for (const Case& c : cases) {
    const QKeyEvent e(QEvent::KeyPress, c.key, c.modifiers);
    const ExerciseKey k = CHanZiExerciseDlg::KeyOf(e);
    EXPECT_EQ(k.kind, c.kind) << c.key;
    EXPECT_EQ(k.value, c.value) << c.key;
  }
}

}  // namespace
}  // namespace zintra
