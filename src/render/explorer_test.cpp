#include "render/explorer.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QSignalSpy>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/path_table.h"
#include "core/query_layer.h"
#include "core/test_support.h"
#include "core/text_file.h"
#include "render/page_builders.h"
#include "render/page_display.h"
#include "render/page_template.h"
#include "render/pseudo_address.h"
#include "render/web_schemes.h"

namespace zintra::render {
namespace {

// A page load is no timer: the limit only keeps a broken engine from hanging the run.
constexpr int kLoadLimitMs = 60000;

std::string PngBytes(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

void WritePng(const std::string& path, int width, int height = 0) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ASSERT_TRUE(WriteFile(path, PngBytes(width, height ? height : width)));
}

class ExplorerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& f : paths.RequiredFolders()) std::filesystem::create_directories(f);
    SetPageFolder(paths.programFolder);
    browser.resize(600, 400);
    browser.show();
  }

  // Waits for the next reported document; true when it loaded.
  bool Loaded() {
    QSignalSpy done(&browser, &CExplorer1::documentComplete);
    if (!done.wait(kLoadLimitMs)) {
      ADD_FAILURE() << "no document reported";
      return false;
    }
    return done.first().at(1).toBool();
  }
  bool Show(const std::string& page) {
    ShowPage(browser, page);
    return Loaded();
  }

  QVariant Eval(const QString& script) {
    QVariant result;
    QEventLoop loop;
    browser.view()->page()->runJavaScript(script, [&](const QVariant& v) {
      result = v;
      loop.quit();
    });
    QTimer::singleShot(kLoadLimitMs, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
  }
  // Asks again until the script's value is `expected` or the limit has passed.
  int EvalUntil(const QString& script, int expected) {
    QElapsedTimer clock;
    clock.start();
    int value = Eval(script).toInt();
    while (value != expected && clock.elapsed() < kLoadLimitMs) value = Eval(script).toInt();
    return value;
  }
  // Each picture of the page: its src attribute as written and its loaded width (0: missing).
  std::vector<std::pair<std::string, int>> Pictures() {
    std::vector<std::pair<std::string, int>> out;
    const QVariantList list =
        Eval(QStringLiteral("Array.from(document.images).map(i => [i.getAttribute('src'), i.naturalWidth])")).toList();
    for (const QVariant& v : list) {
      const QVariantList pair = v.toList();
      out.emplace_back(pair.value(0).toString().toStdString(), pair.value(1).toInt());
    }
    return out;
  }
  // Clicks a link of the page through script and runs the event loop until `done` holds.
  template <typename Done>
  void Click(const QString& selectLink, Done done) {
    browser.view()->page()->runJavaScript(selectLink + QStringLiteral(".click()"));
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      if (done()) loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(kLoadLimitMs, &loop, &QEventLoop::quit);
    loop.exec();
  }
  std::string Log() { return ReadFileBytes(paths.logFile).value_or(""); }

  testing::ScratchFolder dir;
  PathTable paths = PathTable::For(dir.path());
  CExplorer1 browser;
};

TEST_F(ExplorerTest, PaletteClickReachesItsHandlerAndThePageStays) {
  testing::MakeStore(paths.weakBlackNoGridPngStore, "create table tablename(strkeyword text, content blob)",
                     "insert into tablename values(?, cast(? as blob))",
                     {{std::string("女"), PngBytes(21, 21)}, {std::string("子"), PngBytes(23, 23)}});
  QueryLayer query(paths);
  ExerciseNavigation nav(query);
  std::vector<std::string> parts, strokes;
  nav.onPartAnswer = [&](const std::string& a) { parts.push_back(a); };
  nav.onStrokeAnswer = [&](const std::string& a) { strokes.push_back(a); };
  browser.onBeforeNavigate = [&](const std::string& a, bool& cancel) { nav.OnBeforeNavigate(a, cancel); };
  QSignalSpy reported(&browser, &CExplorer1::documentComplete);

  ASSERT_TRUE(WriteComponentPalette(query, {"女", "子"}, 600));
  ASSERT_TRUE(Show(paths.partClickPage));
  // The page's own load proceeded and is logged with the file's path.
  EXPECT_EQ(Log(), paths.partClickPage + "\n");
  // The pictures are written with backslashes and resolve against the page's folder.
  EXPECT_EQ(Pictures(), (std::vector<std::pair<std::string, int>>{{R"(.\png\0.png)", 21}, {R"(.\png\1.png)", 23}}));
  const std::string page = browser.LocationAddress();
  EXPECT_EQ(page, paths.partClickPage);
  reported.clear();

  QSignalSpy finished(browser.view(), &QWebEngineView::loadFinished);
  Click(QStringLiteral("document.links[1]"), [&] { return !parts.empty(); });
  EXPECT_EQ(parts, std::vector<std::string>{"clickpart:1"});
  EXPECT_TRUE(strokes.empty());
  // The engine closes the cancelled navigation with a failed load of the page still shown;
  // that is no document.
  if (finished.isEmpty()) finished.wait(kLoadLimitMs);
  EXPECT_EQ(finished.size(), 1);
  EXPECT_TRUE(reported.isEmpty());
  EXPECT_EQ(browser.LocationAddress(), page);
  EXPECT_EQ(browser.view()->history()->count(), 1);
  EXPECT_EQ(Eval(QStringLiteral("document.images.length")).toInt(), 2);
  EXPECT_EQ(Log(), paths.partClickPage + "\nclickpart:1\n");

  // A click whose address the browser has put a path in front of: swallowed, no answer.
  Eval(QStringLiteral("var a = document.createElement('a'); a.id = 'based'; a.href = 'png/clickpart:0';"
                      "document.body.appendChild(a); 1"));
  Click(QStringLiteral("document.getElementById('based')"), [&] { return Log().find("png/clickpart:0") != std::string::npos; });
  EXPECT_EQ(parts, std::vector<std::string>{"clickpart:1"});
  EXPECT_EQ(browser.LocationAddress(), page);
  EXPECT_EQ(browser.view()->history()->count(), 1);
  EXPECT_EQ(Log(), paths.partClickPage + "\nclickpart:1\n" + paths.resourceFolder + "png/clickpart:0\n");

  // A real page after the clicks is reported again.
  ASSERT_TRUE(WriteStrokePalette(paths, 400));
  ReloadPage(browser);
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(Eval(QStringLiteral("document.links.length")).toInt(), 28);
  Click(QStringLiteral("document.links[27]"), [&] { return !strokes.empty(); });
  EXPECT_EQ(strokes, std::vector<std::string>{"clickbihua:28"});
}

TEST_F(ExplorerTest, PagesOfEveryBuilderLoadWithTheirPictures) {
  for (int n = 1; n <= 28; ++n) WritePng(paths.resourceFolder + "png/bihua/" + std::to_string(n) + ".png", 30 + n);
  const std::vector<std::string> tokens = {"好", "#", "人", "。"};
  for (int i : {0, 2, 3}) {
    WritePng(paths.tempPngFolder + "PinYin" + std::to_string(i) + ".png", 56, 19);
    WritePng(paths.tempPngFolder + "HanZi" + std::to_string(i) + ".png", 60 + i);
  }
  for (int k : {0, 1}) {
    WritePng(paths.tempPngFolder + "HanZiQSTPinYin" + std::to_string(k) + ".png", 70 + k, 24);
    WritePng(paths.tempPngFolder + "HanZiQSTHanZi" + std::to_string(k) + ".png", 80 + k);
  }

  ASSERT_TRUE(WriteStrokePalette(paths, 400));
  ASSERT_TRUE(Show(paths.partClickPage));
  auto pictures = Pictures();
  ASSERT_EQ(pictures.size(), 28u);
  for (int n = 1; n <= 28; ++n) {
    EXPECT_EQ(pictures[n - 1].first, ".\\png\\bihua\\" + std::to_string(n) + ".png");
    EXPECT_EQ(pictures[n - 1].second, 30 + n);
  }
  // Seven cells of 40 pixels to a row in a page 600 wide less margins: all cells are 40 wide.
  EXPECT_EQ(Eval(QStringLiteral("document.images[5].width")).toInt(), 40);

  ASSERT_TRUE(WriteTextExercisePage(paths, tokens, 590).written);
  ASSERT_TRUE(Show(paths.textExercisePage));
  EXPECT_EQ(Pictures(), (std::vector<std::pair<std::string, int>>{{R"(.\png\PinYin0.png)", 56},
                                                                  {R"(.\png\HanZi0.png)", 60},
                                                                  {R"(.\png\PinYin2.png)", 56},
                                                                  {R"(.\png\PinYin3.png)", 56},
                                                                  {R"(.\png\HanZi2.png)", 62},
                                                                  {R"(.\png\HanZi3.png)", 63}}));
  EXPECT_EQ(Eval(QStringLiteral("document.querySelectorAll('tr').length")).toInt(), 4);
  EXPECT_EQ(Eval(QStringLiteral("document.images[1].height")).toInt(), 70);

  ASSERT_TRUE(WriteQuestionStrip(paths, 2, 410));
  ASSERT_TRUE(Show(paths.questionPage));
  EXPECT_EQ(Pictures(), (std::vector<std::pair<std::string, int>>{{R"(.\png\HanZiQSTPinYin0.png)", 70},
                                                                  {R"(.\png\HanZiQSTPinYin1.png)", 71},
                                                                  {R"(.\png\HanZiQSTHanZi0.png)", 80},
                                                                  {R"(.\png\HanZiQSTHanZi1.png)", 81}}));
}

TEST_F(ExplorerTest, ChineseOfTheNonStandardCharsetsReadsBack) {
  // A single character is the hard case: from a few bytes the engine would guess another encoding.
  for (PageCharset charset : {PageCharset::Gb2314, PageCharset::Gb2316})
    for (const char* text : {"一", "学习汉字：好人好事。𠀾"}) {
      PageWriter page(PageHead{charset});
      page.Line(std::string("<p id=\"t\">") + text + "</p>");
      ASSERT_TRUE(page.WriteTo(paths.copybookPage));
      ASSERT_TRUE(Show(paths.copybookPage));
      EXPECT_EQ(Eval(QStringLiteral("document.getElementById('t').textContent")).toString(), QString::fromUtf8(text));
      // The page's own grey background: the skeleton's body line is read as written.
      EXPECT_EQ(Eval(QStringLiteral("getComputedStyle(document.body).backgroundColor")).toString(),
                QStringLiteral("rgb(207, 207, 207)"));
    }

  // The program folder may lie below folders with Chinese names; pictures beside the page show.
  PageWriter page;
  page.Line(R"(<p id="t">好</p><img src=".\png\a.png">)");
  WritePng(paths.userCourseFolder + "png/a.png", 17);
  ASSERT_TRUE(page.WriteTo(paths.userCourseFolder + "课件.html"));
  ASSERT_TRUE(Show(paths.userCourseFolder + "课件.html"));
  EXPECT_EQ(browser.LocationAddress(), paths.userCourseFolder + "课件.html");
  EXPECT_EQ(Eval(QStringLiteral("document.getElementById('t').textContent")).toString(), QStringLiteral("好"));
  EXPECT_EQ(Pictures(), (std::vector<std::pair<std::string, int>>{{R"(.\png\a.png)", 17}}));
}

TEST_F(ExplorerTest, SwapChangesExactlyTheAddressedPicture) {
  for (const char* name : {"HZUI-HZ0", "HZUI-HZ1", "HZUI-HZ2", "Green-HZ1"})
    WritePng(paths.resourceFolder + "Game/png/" + name + ".png", name[0] == 'G' ? 44 : 33);
  PageWriter page;
  page.OpenTable();
  page.OpenRow();
  for (int i = 0; i < 3; ++i)
    page.Line(Substitute(
        R"(<td><a href="clickhanzi:strTempHanZiNo"><img id="strTempHanZiNo"  src=".\png\strHanZi.png" width=strSizepx height=strSizepx /></a></td>)",
        {{"strTempHanZiNo", "HZ" + std::to_string(i)}, {"strHanZi", "HZUI-HZ" + std::to_string(i)}, {"strSizepx", "50px"}}));
  page.CloseRow();
  page.CloseTable();
  const std::string gamePage = paths.resourceFolder + "Game/HanZiGame-1.html";
  ASSERT_TRUE(page.WriteTo(gamePage));

  // Without a page a swap does nothing.
  SwapPicture(&browser, "HZ1", R"(.\png\Green-HZ1.png)");
  SwapPicture(nullptr, "HZ1", R"(.\png\Green-HZ1.png)");
  EXPECT_FALSE(browser.HasDocument());

  ASSERT_TRUE(Show(gamePage));
  const auto before = Pictures();
  ASSERT_EQ(before.size(), 3u);
  SwapPicture(&browser, "HZ1", R"(.\png\Green-HZ1.png)");
  // The swapped picture has loaded once its width reads back.
  EXPECT_EQ(EvalUntil(QStringLiteral("document.getElementById('HZ1').naturalWidth"), 44), 44);
  auto expected = before;
  expected[1] = {R"(.\png\Green-HZ1.png)", 44};
  EXPECT_EQ(Pictures(), expected);

  // An id the page does not have: nothing changes and nothing reaches the program.
  SwapPicture(&browser, "HZ9", R"(.\png\Green-HZ1.png)");
  SwapPicture(&browser, "HZ0'); document.body.innerHTML = ('", R"(.\png\Green-HZ1.png)");
  EXPECT_EQ(Pictures(), expected);
}

TEST_F(ExplorerTest, AnswerClickWithChineseTextArrivesDecoded) {
  TestNavigation nav;
  std::vector<std::string> answers;
  nav.onAnswer = [&](const std::string& a) { answers.push_back(a); };
  browser.onBeforeNavigate = [&](const std::string& a, bool& cancel) { nav.OnBeforeNavigate(a, cancel); };
  PageWriter page;
  page.Line(R"(<a href="clickanswer:好 人">A</a>)");
  const std::string testPage = paths.resourceFolder + "Test/TestQst1.html";
  ASSERT_TRUE(page.WriteTo(testPage));
  ASSERT_TRUE(Show(testPage));
  Click(QStringLiteral("document.links[0]"), [&] { return !answers.empty(); });
  EXPECT_EQ(answers, std::vector<std::string>{"好 人"});
}

TEST_F(ExplorerTest, BackForwardRefreshAndClearing) {
  auto write = [&](const std::string& path, const std::string& text) {
    PageWriter page;
    page.Line("<p>" + text + "</p>");
    ASSERT_TRUE(page.WriteTo(path));
  };
  auto text = [&] { return Eval(QStringLiteral("document.body.innerText.trim()")).toString().toStdString(); };
  write(paths.grayBlankPage, "");
  write(paths.textExercisePage, "一");
  write(paths.questionPage, "二");
  std::vector<std::string> addresses;
  browser.onBeforeNavigate = [&](const std::string& a, bool&) { addresses.push_back(a); };

  ASSERT_TRUE(Show(paths.textExercisePage));
  ASSERT_TRUE(Show(paths.questionPage));
  browser.GoBack();
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(text(), "一");
  browser.GoForward();
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(text(), "二");
  write(paths.questionPage, "三");
  ReloadPage(browser);
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(text(), "三");
  ClearBrowser(browser, paths);
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(text(), "");
  EXPECT_EQ(browser.LocationAddress(), paths.grayBlankPage);
  // Every load, the browser's own included, was put to the owner first.
  EXPECT_EQ(addresses, (std::vector<std::string>{paths.textExercisePage, paths.questionPage, paths.textExercisePage,
                                                 paths.questionPage, paths.questionPage, paths.grayBlankPage}));

  // A page that is not there is reported as a failed document, and so is a file outside the
  // program folder, which the page browser does not show.
  ShowPage(browser, paths.tempFolder + "none.html");
  EXPECT_FALSE(Loaded());
  testing::ScratchFolder elsewhere;
  write(elsewhere.path() + "outside.html", "外");
  ShowPage(browser, elsewhere.path() + "outside.html");
  EXPECT_FALSE(Loaded());
  EXPECT_EQ(text().find("外"), std::string::npos);
}

}  // namespace
}  // namespace zintra::render
