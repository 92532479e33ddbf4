// Screenshots of the four games in the running program, each in the middle of play and at its
// end, played through the board's own clicks. Run under a virtual display:
//   game_shots OUTPUT_FOLDER
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "core/zintra_app.h"
#include "frame/main_frame.h"
#include "frame/ribbon_bar.h"
#include "games/hanzi_game_dlg.h"
#include "kernel/command_ids.h"
#include "program_features.h"
#include "shot_window.h"

using namespace zintra;

namespace {
CZintraApp theApp;

const char* kText =
    "森林里住着好朋友。\n"
    "明天我们一起去河边唱歌。\n"
    "他说汉字很好学！";

struct Shots {
  CMainFrame& frame;
  QString out;
  CHanZiGameDlg* dlg = nullptr;
  std::vector<std::function<void(std::function<void()>)>> steps;
  std::size_t next = 0;

  GameController& game() { return *dlg->controller(); }
  void Shoot(const QString& name) { ShootWidget(frame, out + "/" + name); }
  void Click(int cell) {
    bool cancel = false;
    game().OnBeforeNavigate("clickhanzi:" + std::to_string(cell), cancel);
  }
  // Plays up to `most` of the order game's next swaps, as the learner's two clicks each.
  void Swaps(int most) {
    auto* board = game().order();
    for (int i = 0; board && i < most; ++i) {
      const auto swap = board->NextSwap();
      if (!swap) return;
      Click(swap->first);
      Click(swap->second);
    }
  }
  // Runs `then` once the worker is done and the page had time to load and swap its pictures.
  void AfterWork(std::function<void()> then, int settleMs = 1500) {
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [this, then, settleMs, poll] {
      if (!frame.controller().tasks().IsIdle()) {
        QTimer::singleShot(100, *poll);
        return;
      }
      QTimer::singleShot(settleMs, then);
    };
    QTimer::singleShot(300, *poll);
  }
  void Run() {
    if (next >= steps.size()) {
      QApplication::exit(0);
      return;
    }
    steps[next++]([this] { Run(); });
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  const QString out = ShotFolder(argc, argv);
  ShotWindow shot(theApp);
  CMainFrame& frame = shot.frame;
  Shots s{frame, out};
  using Next = std::function<void()>;

  s.steps.push_back([&](Next next) {
    theApp.currentText = kText;
    frame.ribbon()->SelectCategory(QStringLiteral("游戏"));
    s.dlg = frame.findChild<CHanZiGameDlg*>();
    QTimer::singleShot(800, next);
  });
  // Character assembly: two characters made and one component selected, then every character.
  s.steps.push_back([&](Next next) {
    frame.controller().Execute(ID_HANZI_LLK);
    s.AfterWork(next);
  });
  s.steps.push_back([&](Next next) {
    for (int made = 0; made < 2; ++made) {
      auto* b = s.game().assembly();
      const auto hint = games::AssemblyBoard::Search(s.game().forms(), b->cells(), b->largest());
      if (!hint) break;
      for (int c : hint->cells) s.Click(c);
    }
    for (std::size_t i = 0; i < s.game().assembly()->cells().size(); ++i)
      if (!s.game().assembly()->cells()[i].empty()) {
        s.Click(static_cast<int>(i));
        break;
      }
    QTimer::singleShot(800, [&, next] {
      s.Shoot("assembly-play.png");
      next();
    });
  });
  s.steps.push_back([&](Next next) {
    auto* b = s.game().assembly();
    for (int c : std::vector<int>(b->selection())) s.Click(c);
    while (auto hint = games::AssemblyBoard::Search(s.game().forms(), b->cells(), b->largest()))
      for (int c : hint->cells) s.Click(c);
    frame.controller().Execute(ID_GAME_HELP);
    s.AfterWork([&, next] {
      s.Shoot("assembly-end.png");
      next();
    }, 600);
  });
  // Word link-up with two-character words: one word found and a hint shown, then the last page done.
  s.steps.push_back([&](Next next) {
    frame.controller().Execute(ID_LLK_CIYU_2);
    frame.controller().Execute(ID_LLK_CIYU);
    s.AfterWork(next);
  });
  s.steps.push_back([&](Next next) {
    auto* b = s.game().wordLink();
    if (auto hint = b->Search())
      for (int c : hint->cells) s.Click(c);
    s.game().Hint();
    if (auto hint = b->Search()) {
      const auto [first, end] = b->PageCells(b->page());
      for (int c = first; c < end; ++c)
        if (!b->cells()[c].empty() && std::find(hint->cells.begin(), hint->cells.end(), c) == hint->cells.end()) {
          s.Click(c);
          break;
        }
    }
    QTimer::singleShot(800, [&, next] {
      s.Shoot("wordlink-play.png");
      next();
    });
  });
  s.steps.push_back([&](Next next) {
    auto* b = s.game().wordLink();
    for (int c : std::vector<int>(b->selection())) s.Click(c);
    // Word by word; a new page is given time to load before its first click.
    auto play = std::make_shared<std::function<void()>>();
    *play = [&, next, play] {
      auto* board = s.game().wordLink();
      const auto hint = board->Search();
      if (!hint) {
        QTimer::singleShot(1500, [&, next] {
          s.Shoot("wordlink-end.png");
          next();
        });
        return;
      }
      const int page = board->page();
      for (int c : hint->cells) s.Click(c);
      QTimer::singleShot(board->page() != page ? 1500 : 0, *play);
    };
    (*play)();
  });
  // Word chain: the first page with a chain, a few swaps in, then complete.
  s.steps.push_back([&](Next next) {
    frame.controller().Execute(ID_CIYU_JIELONG);
    s.AfterWork(next);
  });
  s.steps.push_back([&](Next next) {
    s.Swaps(3);
    QTimer::singleShot(600, [&, next] {
      if (auto* b2 = s.game().order())
        if (auto swap = b2->NextSwap()) s.Click(swap->second);
      QTimer::singleShot(600, [&, next] {
        s.Shoot("chain-play.png");
        next();
      });
    });
  });
  s.steps.push_back([&](Next next) {
    auto* b = s.game().order();
    if (b && b->selected() >= 0) s.Click(b->selected());
    s.Swaps(200);
    QTimer::singleShot(1200, [&, next] {
      s.Shoot("chain-end.png");
      next();
    });
  });
  // Sentence assembly: the second sentence part way, then complete.
  s.steps.push_back([&](Next next) {
    frame.controller().Execute(ID_COMBINE_SENTENCE);
    s.AfterWork(next);
  });
  s.steps.push_back([&](Next next) {
    s.Swaps(4);
    QTimer::singleShot(600, [&, next] {
      s.game().RightButtonUp();
      QTimer::singleShot(600, [&, next] {
        s.Shoot("sentence-play.png");
        next();
      });
    });
  });
  s.steps.push_back([&](Next next) {
    s.Swaps(200);
    QTimer::singleShot(1200, [&, next] {
      s.Shoot("sentence-end.png");
      next();
    });
  });

  frame.controller().onStartupNotice = [&] { QTimer::singleShot(800, [&] { s.Run(); }); };
  frame.show();
  return qapp.exec();
}
