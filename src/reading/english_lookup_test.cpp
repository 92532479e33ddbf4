#include "reading/english_lookup.h"

#include <gtest/gtest.h>

#include "core/test_support.h"
#include "core/text_file.h"

namespace zintra::reading {
namespace {

class EnglishLookupTest : public ::testing::Test {
 protected:
  std::string MakeDictionary(const std::string& name, const std::vector<std::vector<SqlValue>>& rows) {
    const std::string path = folder_.path() + name;
    testing::MakeStore(path, "create table oxford7(keyword text, detailtxt text)",
                       "insert into oxford7 values(?, ?)", rows);
    return path;
  }
  testing::ScratchFolder folder_;
};

TEST(EnglishWordFormsTest, TriesSimplerFormsOfTheWordAsGiven) {
  using V = std::vector<std::string>;
  EXPECT_EQ(EnglishWordForms("cats"), (V{"cats", "cat"}));
  EXPECT_EQ(EnglishWordForms("Cats"), (V{"Cats", "cats", "Cat"}));
  EXPECT_EQ(EnglishWordForms("studies"), (V{"studies", "studie", "studi", "study"}));
  EXPECT_EQ(EnglishWordForms("making"), (V{"making", "mak", "make"}));
  EXPECT_EQ(EnglishWordForms("played"), (V{"played", "playe", "play"}));
  EXPECT_EQ(EnglishWordForms("go"), (V{"go"}));
}

TEST_F(EnglishLookupTest, FindsTheStoredFormOfInflectedWords) {
  const std::string dict = MakeDictionary("base.data", {{"cat", "n. a small animal"},
                                                        {"study", "v. to learn"},
                                                        {"make", "v. to produce"}});
  struct Case {
    const char* word;
    const char* detail;  // nullptr: not found
  };
  for (const Case c : {Case{"cats", "n. a small animal"}, Case{"studies", "v. to learn"},
                       Case{"making", "v. to produce"}, Case{"cat", "n. a small animal"},
                       Case{"Cats", nullptr}, Case{"dogs", nullptr}}) {
    const auto found = LookupEnglishDetail(dict, c.word);
    if (c.detail) {
      ASSERT_TRUE(found) << c.word;
      EXPECT_EQ(*found, c.detail) << c.word;
    } else {
      EXPECT_FALSE(found) << c.word;
    }
  }
  // With both stored, "Cats" stops at "cats".
  const std::string both = MakeDictionary("both.data", {{"cat", "the animal"}, {"cats", "plural of cat"}});
  EXPECT_EQ(LookupEnglishDetail(both, "Cats").value_or(""), "plural of cat");
}

TEST_F(EnglishLookupTest, ApostrophesAndLineMarksBecomeThePage) {
  const std::string dict = MakeDictionary("base.data", {{"don*t", "\\nDon*t: do not\\nDon*t go!"}});
  const std::string page = folder_.path() + "temp/dictword.html";
  ASSERT_TRUE(MakeFolders(folder_.path() + "temp"));
  ASSERT_TRUE(LookupEnglishLocal(dict, "don't", page));
  EXPECT_EQ(ReadFileBytes(page).value_or(""),
            "<html>\n<head>\n"
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\n"
            "</head>\n"
            "<style type=\"text/css\">\tbody{padding: 2px;margin: 2px;}</style>\n"
            "<body style=\"font-size:14px\">\n"
            "Don't: do not<br>Don't go!\n"
            "</body>\n</html>\n");
}

TEST_F(EnglishLookupTest, ChoosesBetweenLocalPageAndOnlineDictionary) {
  const std::string dict = MakeDictionary("base.data", {{"cat", "n. a small animal"}});
  const std::string page = folder_.path() + "dictword.html";
  DictionarySettings settings;

  auto offlineFound = EnglishLookupTarget("cats", settings, dict, page);
  EXPECT_TRUE(offlineFound.localPage);
  EXPECT_EQ(offlineFound.address, page);
  EXPECT_TRUE(FileExists(page));

  auto offlineMissing = EnglishLookupTarget("don't know", settings, dict, page);
  EXPECT_FALSE(offlineMissing.localPage);
  EXPECT_EQ(offlineMissing.address, "https://cn.bing.com/dict/search?q=don%27t%20know");

  settings.online = true;
  settings.englishHost = "http://dict.example";
  auto online = EnglishLookupTarget("cat", settings, dict, page);
  EXPECT_FALSE(online.localPage);
  EXPECT_EQ(online.address, "http://dict.example/dict/search?q=cat");

  // A missing dictionary finds nothing and is not created.
  settings.online = false;
  const std::string missing = folder_.path() + "Common/EngBaseDict.data";
  EXPECT_FALSE(EnglishLookupTarget("cat", settings, missing, page).localPage);
  EXPECT_FALSE(FileExists(missing));
}

}  // namespace
}  // namespace zintra::reading
