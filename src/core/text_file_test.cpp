#include "core/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "core/gbk_text.h"
#include "core/test_support.h"

namespace zintra {
namespace {

TEST(TextFile, DecodesEveryEncodingAUserFileComesIn) {
  const std::string text = "学习汉字\n第二行";
  std::string utf16le = "\xFF\xFE", utf16be = "\xFE\xFF";
  for (char32_t cp : {U'学', U'习', U'汉', U'字', U'\n', U'第', U'二', U'行'}) {
    utf16le += static_cast<char>(cp & 0xFF);
    utf16le += static_cast<char>(cp >> 8);
    utf16be += static_cast<char>(cp >> 8);
    utf16be += static_cast<char>(cp & 0xFF);
  }
  struct Case { std::string bytes; TextEncoding enc; } cases[] = {
      {text, TextEncoding::Utf8},
      {"\xEF\xBB\xBF" + text, TextEncoding::Utf8Bom},
      {utf16le, TextEncoding::Utf16Le},
      {utf16be, TextEncoding::Utf16Be},
      {gbk::ToGb18030(text), TextEncoding::Gb18030},
  };
  for (const auto& c : cases) {
    auto decoded = DecodeUserText(c.bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->utf8, text);
    EXPECT_EQ(decoded->encoding, c.enc);
  }
}

TEST(TextFile, RefusesBinaryBytes) {
  EXPECT_FALSE(DecodeUserText(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)).has_value());
  EXPECT_FALSE(DecodeUserText(std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10)).has_value());
}

TEST(TextFile, TrimmedLinesOfAGb18030File) {
  testing::ScratchFolder dir;
  const std::string path = dir.path() + "list.data";
  ASSERT_TRUE(WriteFile(path, gbk::ToGb18030(" 好 \r\n\r\n国\n")));
  auto lines = ReadTrimmedLines(path);
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(*lines, (std::vector<std::string>{"好", "", "国"}));
  EXPECT_FALSE(ReadTrimmedLines(dir.path() + "missing.data").has_value());
}

TEST(TextFile, AtomicWriteReplacesWholeFileAndLeavesOldOneOnFailure) {
  testing::ScratchFolder dir;
  const std::string path = dir.path() + "UI.data";
  ASSERT_TRUE(WriteFileAtomically(path, "old\n"));
  ASSERT_TRUE(WriteFileAtomically(path, "new\n"));
  EXPECT_EQ(ReadFileBytes(path).value(), "new\n");
  // No temporary file is left beside it.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"UI.data"}));
  // A folder that cannot take the new file: the write fails and the old content stays.
  if (geteuid() != 0) {
    ASSERT_EQ(chmod(dir.path().c_str(), 0500), 0);
    EXPECT_FALSE(WriteFileAtomically(path, "lost"));
    chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(ReadFileBytes(path).value(), "new\n");
  }
  EXPECT_FALSE(WriteFileAtomically(dir.path() + "no/such/folder/UI.data", "x"));
}

}  // namespace
}  // namespace zintra
