#include "core/reference_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>

#include "core/gbk_text.h"
#include "core/store.h"
#include "core/text_file.h"

namespace zintra {
namespace {

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// A store of the reference data and the report figure that counts its rows.
struct StoreEntry {
  std::string path;
  const char* table;
  const char* figure;
  bool lexical;
};

std::vector<StoreEntry> Stores(const PathTable& p) {
  return {{p.phraseStore, "tablename", "phrases", true},
          {p.levelStore, "tablename", "characters", false},
          {p.mainTextStore, "tablename", "texts", false},
          {p.englishDictStore, "oxford7", "words (WordNet 3.0 lemmas)", false},
          {p.soundStore, "tablename", "sounds", false},
          {p.gifStore, "tablename", "characters with an animation", false},
          {p.movieStore, "tablename", "characters with a movie (source 1000)", false},
          {p.strokeStepPngStore, "tablename", "pictures", false},
          {p.pinyinPngStore, "tablename", "pictures (source 1)", false},
          {p.weakGrayPngStore, "tablename", "pictures (source 2)", false},
          {p.pinyinBlackPngStore, "tablename", "pictures (source 6)", false},
          {p.onePartGreenPngStore, "tablename", "pictures (source 11)", false},
          {p.eryPartPngStore, "tablename", "pictures (source 12)", false},
          {p.weakBlackNoGridPngStore, "tablename", "pictures (source 100)", false},
          {p.greenNoGridPngStore, "tablename", "pictures (source 101)", false},
          {p.blueNoGridPngStore, "tablename", "pictures (source 102)", false},
          {p.bookWeakBlackPngStore, "tablename", "pictures (source 200)", false},
          {p.bookWeakGrayPngStore, "tablename", "pictures (source 201)", false}};
}

// The line lists; the character records and the punctuation are what the command line needs.
std::vector<std::pair<std::string, bool>> TextFiles(const PathTable& p) {
  return {{p.characterInfo, true},     {p.punctuation, true},      {p.basicPhrases, false},
          {p.selectedPhrases, false},  {p.forms, false},           {p.relations, false},
          {p.pinyinConfuse, false},    {p.movieCharacters, false}, {p.partNames, false},
          {p.strokeNames, false},      {p.similarWords, false},    {p.samePronunciation, false},
          {p.jieLong2, false},         {p.jieLong4, false},        {p.idioms, false},
          {p.sentences, false},        {p.utf8Url, false}};
}

enum class FileState { Missing, NotAFile, Empty, Present };

FileState StateOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return FileState::Missing;
  if (!S_ISREG(st.st_mode)) return FileState::NotAFile;
  return st.st_size == 0 ? FileState::Empty : FileState::Present;
}

const char* Describe(FileState s) {
  switch (s) {
    case FileState::Missing: return "缺失";
    case FileState::NotAFile: return "不是文件";
    case FileState::Empty: return "是空的";
    default: return "";
  }
}

// A text list is judged by its head: text has no NUL bytes.
bool HeadLooksLikeText(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buf[4096];
  const ssize_t n = ::read(fd, buf, sizeof buf);
  ::close(fd);
  if (n <= 0) return false;
  for (ssize_t i = 0; i < n; ++i)
    if (buf[i] == '\0') return false;
  return true;
}

long long Promised(const std::map<std::string, std::map<std::string, long long>>& report, const std::string& file,
                   const std::string& figure) {
  auto f = report.find(file);
  if (f == report.end()) return 1;
  auto v = f->second.find(figure);
  return v == f->second.end() ? 1 : std::max(1LL, v->second);
}

std::string ShellQuoted(const std::string& s) {
  if (s.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+") == std::string::npos)
    return s;
  return "'" + gbk::ReplaceAll(s, "'", "'\\''") + "'";
}

}  // namespace

std::map<std::string, std::map<std::string, long long>> ReadBuildReport(const std::string& path) {
  std::map<std::string, std::map<std::string, long long>> figures;
  auto text = ReadFileBytes(path);
  if (!text) return figures;
  std::string file;
  for (const auto& raw : gbk::Split(*text, "\n")) {
    const std::string line = gbk::Trim(raw);
    if (line.rfind("## ", 0) == 0) {
      file = gbk::Trim(line.substr(3));
      continue;
    }
    if (file.empty() || line.rfind("- ", 0) != 0) continue;
    // Figure names may hold ": " themselves; the value follows the last one.
    const std::size_t colon = line.rfind(": ");
    if (colon == std::string::npos) continue;
    const std::string value = gbk::Trim(line.substr(colon + 2));
    long long n = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec == std::errc() && end == value.data() + value.size()) figures[file][line.substr(2, colon - 2)] = n;
  }
  return figures;
}

std::string RebuildCommand(const PathTable& paths) {
  // --force: the builder would otherwise take a damaged file that is newer than its inputs for
  // a finished one.
  const std::string builder = paths.programFolder + "databuild";
  return ShellQuoted(FileExists(builder) ? builder : std::string("databuild")) + " --out " +
         ShellQuoted(paths.programFolder + "AppData") + " --profile full --force";
}

ReferenceCheck CheckReferenceData(const PathTable& paths, const ReferenceLists& lists, ReferenceScope scope) {
  ReferenceCheck check;
  check.rebuildCommand = RebuildCommand(paths);
  check.commonFolder = paths.commonFolder;
  const auto report = ReadBuildReport(paths.commonFolder + "BUILD-REPORT.md");
  const bool all = scope == ReferenceScope::All;
  int files = 0, missing = 0;
  auto fault = [&](const std::string& path, const std::string& what) { check.faults.push_back({NameOf(path), what}); };

  for (const StoreEntry& e : Stores(paths)) {
    if (!all && !e.lexical) continue;
    ++files;
    const FileState state = StateOf(e.path);
    if (state != FileState::Present) {
      missing += state == FileState::Missing;
      fault(e.path, Describe(state));
      continue;
    }
    Store s = Store::Open(e.path, false);
    auto table = s ? s.Query("select count(*) from sqlite_master where type='table' and name=?", {e.table})
                   : std::nullopt;
    if (!table || table->Cell(0, 0) != "1") {
      fault(e.path, "已损坏");
      continue;
    }
    const long long promised = Promised(report, NameOf(e.path), e.figure);
    long long rows = 0;
    if (e.path == paths.phraseStore && !lists.phrases.empty()) {
      rows = static_cast<long long>(lists.phrases.size());  // read at start already
    } else if (auto count = s.Query(std::string("select ifnull(max(rowid), 0) from ") + e.table)) {
      // The builder writes each store afresh in one transaction, so its rowids run from 1 to
      // the row count: the largest is the count, found by one descent of the tree instead of
      // a walk over every row (count(*) of the stroke-step and English stores costs ~10 ms).
      // The descent still reads the last page, which a cut-off file has lost.
      rows = std::stoll(count->Cell(0, 0));
    } else {
      fault(e.path, "已损坏");
      continue;
    }
    if (rows < promised) fault(e.path, "不完整（" + std::to_string(rows) + " 条，应有 " + std::to_string(promised) + " 条）");
  }

  for (const auto& [path, lexical] : TextFiles(paths)) {
    if (!all && !lexical) continue;
    ++files;
    const FileState state = StateOf(path);
    if (state != FileState::Present) {
      missing += state == FileState::Missing;
      fault(path, Describe(state));
      continue;
    }
    if (!HeadLooksLikeText(path)) {
      fault(path, "已损坏");
      continue;
    }
    if (path != paths.characterInfo) continue;
    // Records of six lines, each opening with its character.
    const auto& records = lists.characterRecords;
    const long long promised = Promised(report, NameOf(path), "character records");
    const long long held = static_cast<long long>(records.size() / 6);
    if (records.size() % 6 != 0 || records.empty() || gbk::Characters(records[0]).size() != 1)
      fault(path, "已损坏");
    else if (held < promised)
      fault(path, "不完整（" + std::to_string(held) + " 条，应有 " + std::to_string(promised) + " 条）");
  }
  check.nothingThere = files > 0 && missing == files;
  return check;
}

std::string ReferenceCheck::Message() const {
  if (ok()) return {};
  std::string text;
  if (nothingThere) {
    text = "没有参考数据（" + commonFolder + " 里没有数据文件）";
  } else {
    text = "参考数据有问题：";
    for (std::size_t i = 0; i < faults.size(); ++i) text += (i ? "，" : "") + faults[i].file + " " + faults[i].what;
  }
  return text + "。重建数据请运行：" + rebuildCommand;
}

std::string ReferenceCheck::ShortMessage() const {
  if (ok()) return {};
  if (nothingThere) return "没有参考数据，请重建数据";
  std::string text = "参考数据 " + faults[0].file + " " + faults[0].what.substr(0, faults[0].what.find("（"));
  if (faults.size() > 1) text += " 等 " + std::to_string(faults.size()) + " 个文件有问题";
  return text;
}

}  // namespace zintra
