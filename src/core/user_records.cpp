#include "core/user_records.h"

#include <set>

#include "core/gbk_text.h"
#include "core/store.h"
#include "core/text_file.h"

namespace zintra {
namespace {

constexpr const char* kCreateDone =
    "create table if not exists tablename(strkeyword varchar(200) primary key)";
constexpr const char* kCreateUnmastered =
    "create table if not exists tablename(strkeyword varchar(100) primary key)";
constexpr const char* kCreateTexts =
    "create table if not exists tablename(strkeyword text primary key, strcontent text)";
constexpr const char* kCreateLog =
    "create table if not exists tablename(strkeyword varchar(100) primary key, strlog varchar(1000))";

bool InsertKey(const std::string& store, const char* createSql, const std::string& key) {
  Store s = Store::Open(store, true);
  if (!s) return false;
  s.Run(createSql);
  return s.Run("insert or ignore into tablename(strkeyword) values(?)", {key}) == SQLITE_OK;
}

std::vector<std::string> Trimmed(std::vector<std::string> keys) {
  for (auto& k : keys) k = gbk::Trim(k);
  return keys;
}

// LIKE would treat '%' and '_' in a title as wildcards; compare the prefix literally.
constexpr const char* kBranchCondition = "strkeyword=?1 or substr(strkeyword, 1, length(?2)) = ?2";

}  // namespace

void UserRecords::AddStudied(const std::string& raw) {
  const std::string c = gbk::Trim(raw);
  if (c.empty()) return;
  InsertKey(paths_.userDone, kCreateDone, c);
}

void UserRecords::AddUnmastered(const std::string& raw) {
  const std::string c = gbk::Trim(raw);
  if (c.empty()) return;
  AddStudied(c);
  InsertKey(paths_.userUnmastered, kCreateUnmastered, c);
}

void UserRecords::RemoveUnmastered(const std::string& raw) {
  const std::string c = gbk::Trim(raw);
  if (c.empty()) return;
  Store s = Store::Open(paths_.userUnmastered, true);
  if (s) s.Run("delete from tablename where strkeyword=?", {c});
}

std::vector<std::string> UserRecords::Keys(const std::string& storePath, const std::string& orderBy, bool create) const {
  std::vector<std::string> keys;
  Store s = Store::Open(storePath, create);
  if (!s) return keys;
  s.ForEach("select strkeyword from tablename" + orderBy, {}, [&](sqlite3_stmt* st) {
    keys.push_back(ColumnText(st, 0));
    return true;
  });
  return keys;
}

std::vector<std::string> UserRecords::LoadStudied() const { return Trimmed(Keys(paths_.userDone, "")); }
std::vector<std::string> UserRecords::LoadUnmastered() const { return Trimmed(Keys(paths_.userUnmastered, "")); }

std::string UserRecords::RecordList(const std::string& path) const {
  std::vector<std::string> keys;
  if (gbk::ContainsAfterStart(path, "已学汉字"))
    keys = LoadStudied();
  else if (gbk::ContainsAfterStart(path, "未掌握汉字"))
    keys = LoadUnmastered();
  std::string text;
  for (const auto& k : keys) text += k + "\n";
  return text;
}

bool UserRecords::ExportUnmastered(const std::string& filePath) const {
  std::string text;
  for (const auto& k : Trimmed(Keys(paths_.userUnmastered, " order by strkeyword"))) text += gbk::ReplaceAll(k, "*", "'") + "\n";
  return WriteFile(filePath, text);
}

bool UserRecords::ClearUnmastered() {
  Store s = Store::Open(paths_.userUnmastered, true);
  bool ok = false;
  if (s) {
    s.Run(kCreateUnmastered);
    ok = s.Run("delete from tablename") == SQLITE_OK;
  }
  if (ok)
    Notice(kNoticeInfo, "成功删除！", 3);
  else
    Notice(kNoticeProblem, "删除失败！", 3);
  return ok;
}

bool UserRecords::StartsWithUserRoot(const std::string& path) const { return path.rfind(kUserRoot, 0) == 0; }

std::vector<std::string> UserRecords::LibraryTitles() const {
  std::vector<std::string> titles{kUserRoot};
  std::set<std::string> seen;
  Store s = Store::Open(paths_.mainTextStore, false);
  if (!s) return titles;
  s.ForEach("select strkeyword from tablename order by displayno", {}, [&](sqlite3_stmt* st) {
    const std::string title = ColumnText(st, 0);
    const std::size_t plus = title.find('+');
    if (plus != std::string::npos && plus > 0) {
      std::string root = title.substr(0, plus);
      if (seen.insert(root).second) titles.push_back(root);
    }
    return true;
  });
  return titles;
}

std::vector<LibraryNode> UserRecords::LibraryChildren(const std::string& path) const {
  std::vector<LibraryNode> children;
  const bool user = StartsWithUserRoot(path);
  Store s = Store::Open(user ? paths_.userTexts : paths_.mainTextStore, false);
  if (!s) return children;
  const std::string prefix = path + "+";
  std::set<std::string> seen;
  s.ForEach(user ? "select strkeyword from tablename" : "select strkeyword from tablename order by displayno", {},
            [&](sqlite3_stmt* st) {
              const std::string title = ColumnText(st, 0);
              if (title.rfind(prefix, 0) != 0) return true;
              const std::string rest = title.substr(prefix.size());
              const std::size_t plus = rest.find('+');
              LibraryNode node{rest.substr(0, plus), plus != std::string::npos};
              if (seen.insert(node.name).second) children.push_back(node);
              return true;
            });
  return children;
}

std::string UserRecords::LibraryText(const std::string& path) const {
  Store s = Store::Open(StartsWithUserRoot(path) ? paths_.userTexts : paths_.mainTextStore, false);
  if (!s) return {};
  auto r = s.Query("select strcontent from tablename where strkeyword=?", {path});
  return r && r->rows > 0 ? r->Cell(0, 0) : std::string();
}

std::vector<std::string> UserRecords::UserLibraryKeys() const { return Keys(paths_.userTexts, "", false); }

std::vector<std::string> UserRecords::BuiltInKeys() const {
  return Keys(paths_.mainTextStore, " order by displayno", false);
}

bool UserRecords::SaveLibraryText(const std::string& title, const std::string& content) {
  Store s = Store::Open(paths_.userTexts, true);
  if (!s) {
    Notice(kNoticeProblem, "保存失败！", 3);
    return false;
  }
  // A library file without its table would otherwise refuse every save.
  s.Run(kCreateTexts);
  s.Run("delete from tablename where strkeyword=?", {title});
  const int rc = s.Run("insert into tablename(strkeyword, strcontent) values(?, ?)", {title, content});
  if (rc != SQLITE_OK) {
    // A damaged file is not a duplicate title: say only that saving failed.
    const bool damaged = rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_CANTOPEN ||
                         rc == SQLITE_READONLY || rc == SQLITE_IOERR || rc == SQLITE_FULL;
    Notice(kNoticeProblem, damaged ? "保存失败！" : "保存失败！存在相同标题的资料。", 3);
    return false;
  }
  Notice(kNoticeInfo, "保存成功！", 3);
  return true;
}

bool UserRecords::DeleteLibraryBranch(const std::string& path) {
  Store s = Store::Open(paths_.userTexts, true);
  if (!s) return false;
  s.Run(kCreateTexts);
  return s.Run(std::string("delete from tablename where ") + kBranchCondition, {path, path + "+"}) == SQLITE_OK;
}

bool UserRecords::AddStudyLog(const std::string& key, const std::string& log) {
  Store s = Store::Open(paths_.studyLogStore, true);
  if (!s) return false;
  s.Run(kCreateLog);
  return s.Run("insert into tablename(strkeyword, strlog) values(?, ?)", {key, log}) == SQLITE_OK;
}

std::string UserRecords::StudyLogText() const {
  std::string text;
  Store s = Store::Open(paths_.studyLogStore, true);
  if (!s) return text;
  s.ForEach("select strkeyword, strlog from tablename order by strkeyword desc limit 1000", {},
            [&](sqlite3_stmt* st) {
              const std::string key = gbk::Trim(ColumnText(st, 0));
              auto part = [&](std::size_t from, std::size_t n) { return from < key.size() ? key.substr(from, n) : std::string(); };
              text += part(0, 4) + "/" + part(4, 2) + "/" + part(6, 2) + " " + part(8, 2) + "时" + part(10, 2) + "分:" +
                      ColumnText(st, 1) + "\n";
              return true;
            });
  return text;
}

std::string UserRecords::UserLibraryKey(const std::string& title) {
  const std::string root = std::string(kUserRoot) + "+";
  std::string key = root + title;
  while (key.rfind(root + root, 0) == 0) key.erase(0, root.size());
  return key;
}

std::string UserRecords::CleanLibraryContent(const std::string& text) {
  std::string out;
  for (auto line : gbk::Split(text, "\n")) {
    line = gbk::ReplaceAll(gbk::ReplaceAll(line, "\r", ""), "\t", "");
    if (line.empty()) continue;
    if (!out.empty()) out += '\n';
    out += line;
  }
  return out;
}

}  // namespace zintra
