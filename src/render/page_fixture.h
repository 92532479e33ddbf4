#pragma once
// What the page writers' tests compare a written page with: the skeleton every page has, and
// the page read back line by line (every line ending in CR LF, the text GB18030).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/gbk_text.h"
#include "core/text_file.h"

namespace zintra::page_fixture {

inline const std::vector<std::string> kSkeletonHead = {
    "<html>",
    "<head>",
    R"(<meta http-equiv="Content-Type" content="text/html; charset=GB2314"/>)",
    R"(<style type ="text/css">*{margin:0; padding:0; }</style>)",
    "</head>",
    R"(<body bgcolor="#CFCFCF"   oncontextmenu=self.event.returnValue=false > )",
};
inline const std::vector<std::string> kSkeletonTail = {"</body>", "</html>"};

// The page's lines; every line must end in CR LF and the text must be GB18030.
inline std::vector<std::string> PageLines(const std::string& path) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes) {
    ADD_FAILURE() << "no page at " << path;
    return {};
  }
  const auto text = gbk::FromGb18030(*bytes);
  if (!text) {
    ADD_FAILURE() << "not GB18030: " << path;
    return {};
  }
  EXPECT_TRUE(text->size() >= 2 && text->substr(text->size() - 2) == "\r\n");
  std::vector<std::string> lines = gbk::Split(*text, "\r\n");
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  for (const auto& l : lines) EXPECT_EQ(l.find('\n'), std::string::npos) << "bare line feed in: " << l;
  return lines;
}

inline std::vector<std::string> Page(std::vector<std::string> body, std::vector<std::string> head = kSkeletonHead) {
  std::vector<std::string> all = std::move(head);
  all.insert(all.end(), body.begin(), body.end());
  all.insert(all.end(), kSkeletonTail.begin(), kSkeletonTail.end());
  return all;
}

}  // namespace zintra::page_fixture
