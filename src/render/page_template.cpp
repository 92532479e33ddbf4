#include "render/page_template.h"

#include <algorithm>

#include "core/gbk_text.h"
#include "core/text_file.h"

namespace zintra::render {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

void AppendLine(std::string& out, std::string_view line) {
  out += line;
  out += kLineEnd;
}

}  // namespace

std::string Substitute(std::string_view templ, const std::vector<Substitution>& substitutions) {
  std::vector<const Substitution*> longestFirst;
  for (const auto& s : substitutions)
    if (!s.first.empty()) longestFirst.push_back(&s);
  std::stable_sort(longestFirst.begin(), longestFirst.end(),
                   [](const Substitution* a, const Substitution* b) { return a->first.size() > b->first.size(); });
  std::string out;
  out.reserve(templ.size() + 32);
  std::size_t pos = 0;
  while (pos < templ.size()) {
    const Substitution* hit = nullptr;
    for (const Substitution* s : longestFirst)
      if (templ.substr(pos, s->first.size()) == s->first) {
        hit = s;
        break;
      }
    if (hit) {
      out += hit->second;
      pos += hit->first.size();
    } else {
      out += templ[pos++];
    }
  }
  return out;
}

PageWriter::PageWriter(PageHead head) {
  AppendLine(text_, "<html>");
  AppendLine(text_, "<head>");
  AppendLine(text_, head.charset == PageCharset::Gb2316
                        ? R"(<meta http-equiv="Content-Type" content="text/html; charset=GB2316"/>)"
                        : R"(<meta http-equiv="Content-Type" content="text/html; charset=GB2314"/>)");
  AppendLine(text_, head.compactStyle ? R"(<style type="text/css">*{margin: 0;padding: 0;}</style>)"
                                      : R"(<style type ="text/css">*{margin:0; padding:0; }</style>)");
  AppendLine(text_, "</head>");
  AppendLine(text_, head.noScrollBars
                        ? R"(<body bgcolor="#CFCFCF" style="overflow:scroll; overflow-x:hidden; overflow-y:hidden" oncontextmenu=self.event.returnValue=false > )"
                        : R"(<body bgcolor="#CFCFCF"   oncontextmenu=self.event.returnValue=false > )");
}

void PageWriter::Line(std::string_view text) { AppendLine(text_, text); }
void PageWriter::OpenTable() { Line(R"(<table border="0" cellpadding="0" cellspacing="0">)"); }
void PageWriter::CloseTable() { Line("</table>"); }
void PageWriter::OpenRow() { Line("<tr>"); }
void PageWriter::CloseRow() { Line("</tr>"); }

std::string PageWriter::Bytes() const {
  std::string all = text_;
  AppendLine(all, "</body>");
  AppendLine(all, "</html>");
  return gbk::ToGb18030(all);
}

bool PageWriter::WriteTo(const std::string& path) const { return WriteFileAtomically(path, Bytes()); }

}  // namespace zintra::render
