#include "reading/english_lookup.h"

#include <algorithm>

#include "core/gbk_text.h"
#include "core/store.h"
#include "core/text_file.h"

namespace zintra::reading {
namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string Stem(const std::string& s, std::size_t drop) { return s.substr(0, s.size() - drop); }

}  // namespace

std::vector<std::string> EnglishWordForms(const std::string& w) {
  std::vector<std::string> forms = {w};
  auto add = [&](std::string f) {
    if (!f.empty() && std::find(forms.begin(), forms.end(), f) == forms.end()) forms.push_back(std::move(f));
  };
  if (!w.empty() && w[0] >= 'A' && w[0] <= 'Z') add(static_cast<char>(w[0] - 'A' + 'a') + w.substr(1));
  if (EndsWith(w, "s") || EndsWith(w, "d")) add(Stem(w, 1));
  if (EndsWith(w, "es") || EndsWith(w, "ed")) add(Stem(w, 2));
  if (EndsWith(w, "ies")) add(Stem(w, 3) + "y");
  if (EndsWith(w, "ing")) {
    add(Stem(w, 3));
    add(Stem(w, 3) + "e");
  }
  return forms;
}

std::optional<std::string> LookupEnglishDetail(const std::string& storePath, const std::string& word) {
  // A missing dictionary is not created: it simply holds nothing.
  if (!FileExists(storePath)) return std::nullopt;
  Store store = Store::Open(storePath, false);
  if (!store) return std::nullopt;
  for (const auto& form : EnglishWordForms(word)) {
    std::optional<std::string> detail;
    store.ForEach("select detailtxt from oxford7 where keyword=?", {gbk::ReplaceAll(form, "'", "*")},
                  [&](sqlite3_stmt* st) {
                    detail = ColumnText(st, 0);
                    return false;
                  });
    if (detail) return detail;
  }
  return std::nullopt;
}

std::string EnglishEntryPage(const std::string& detail) {
  std::string body = gbk::ReplaceAll(gbk::ReplaceAll(detail, "*", "'"), "\\n", "<br>");
  if (body.rfind("<br>", 0) == 0) body.erase(0, 4);
  std::string page;
  for (const char* line : {"<html>", "<head>",
                           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />", "</head>",
                           "<style type=\"text/css\">\tbody{padding: 2px;margin: 2px;}</style>",
                           "<body style=\"font-size:14px\">"})
    page += std::string(line) + "\n";
  page += body + "\n</body>\n</html>\n";
  return page;
}

bool LookupEnglishLocal(const std::string& storePath, const std::string& word, const std::string& pagePath) {
  const auto detail = LookupEnglishDetail(storePath, word);
  return detail && WriteFile(pagePath, EnglishEntryPage(*detail));
}

LookupTarget EnglishLookupTarget(const std::string& word, const DictionarySettings& settings,
                                 const std::string& storePath, const std::string& pagePath) {
  if (!settings.online && LookupEnglishLocal(storePath, word, pagePath)) return {true, pagePath};
  return {false, EnglishDictionaryUrl(settings, word)};
}

}  // namespace zintra::reading
