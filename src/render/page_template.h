#pragma once
// Every learning page is plain HTML assembled from fixed lines and one-line templates with
// placeholder words. A page is put together in memory and written in one go, so a browser is
// never pointed at half a page.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zintra::render {

// The charset the pages declare. Neither name is a registered one: the text is GBK and the view
// reads it as GB18030 whatever the page claims.
enum class PageCharset { Gb2314, Gb2316 };

struct PageHead {
  PageCharset charset = PageCharset::Gb2314;
  // The question strip and the word page write the style line without the inner blanks.
  bool compactStyle = false;
  // The question strip switches the scroll bars off in its body line.
  bool noScrollBars = false;
};

// A placeholder word and its replacement.
using Substitution = std::pair<std::string_view, std::string>;

// The template with every occurrence of every placeholder replaced. The text is scanned once,
// trying the longest placeholder first at each position ("strHanZiHeight" before "strHanZi",
// "strSizepx" before "strSize"), and a replacement is never scanned again.
std::string Substitute(std::string_view templ, const std::vector<Substitution>& substitutions);

class PageWriter {
 public:
  explicit PageWriter(PageHead head = {});

  // One body line; the line end is added here.
  void Line(std::string_view text);
  // The grid pages' table and row lines.
  void OpenTable();
  void CloseTable();
  void OpenRow();
  void CloseRow();

  // The whole page as it goes to disk: GB18030 with CR LF line ends, closing lines included.
  std::string Bytes() const;
  // Writes the page to `path`. A page that cannot be written leaves nothing new behind (an
  // older page under that name stays as it was) and returns false.
  bool WriteTo(const std::string& path) const;

 private:
  std::string text_;  // UTF-8, line ends already CR LF
};

}  // namespace zintra::render
