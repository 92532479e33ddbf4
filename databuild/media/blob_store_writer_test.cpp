#include "media/blob_store_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "build_context.h"
#include "core/store.h"
#include <QTemporaryDir>

namespace databuild::media {
namespace {

TEST(StoreWriter, FinishedStoreHoldsRowsAndKeyIndex) {
  QTemporaryDir dir;
  const std::string path = dir.path().toStdString() + "/Blobs.data";
  {
    BlobStoreWriter w(path);
    w.Add("好", std::string("\x89PNG\0\x01", 6));
    w.Add("国", "x");
    EXPECT_FALSE(std::filesystem::exists(path));  // not under its name until complete
    EXPECT_EQ(w.Finish(), 2u);
  }
  const zintra::Store s = zintra::Store::Open(path, false);
  ASSERT_TRUE(s);
  std::string blob;
  s.ForEach("SELECT content FROM tablename WHERE strkeyword = ?", {std::string("好")}, [&](sqlite3_stmt* st) {
    blob = zintra::ColumnBlob(st, 0);
    return false;
  });
  EXPECT_EQ(blob, std::string("\x89PNG\0\x01", 6));  // binary, with its zero byte
  const auto idx = s.Query("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'tablename'");
  ASSERT_TRUE(idx);
  EXPECT_EQ(idx->rows, 1);
}

TEST(StoreWriter, AnUnfinishedStoreLeavesNoFileAndBadRowsAreRefused) {
  QTemporaryDir dir;
  const std::string path = dir.path().toStdString() + "/Sounds.data";
  {
    StoreWriter w(path, {"strkeyword text", "ihanzilen integer", "content blob"});
    w.Add({std::string("你好(nǐ hǎo)"), std::int64_t{2}, Blob{"mp3"}});
    EXPECT_THROW(w.Add({std::string("short row")}), BuildError);
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".building"));
}

}  // namespace
}  // namespace databuild::media
