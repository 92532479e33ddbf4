#include "core/query_layer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/gbk_text.h"
#include "core/reference_check.h"
#include "core/store.h"
#include "core/text_file.h"

namespace zintra {
namespace {

// The statement as it would read with the key written into it; its length is what the
// query buffer limits, even though the key itself travels as a bound parameter.
std::size_t QueryLength(const std::string& key) {
  static const std::string kTemplate = "select * from tablename where strkeyword=''";
  return kTemplate.size() + key.size();
}

}  // namespace

std::string QueryLayer::StoreFor(int source) const {
  switch (source) {
    case 1: return paths_.pinyinPngStore;
    case 2: return paths_.weakGrayPngStore;
    case 6: return paths_.pinyinBlackPngStore;
    case 11: return paths_.onePartGreenPngStore;
    case 12: return paths_.eryPartPngStore;
    case 100: return paths_.weakBlackNoGridPngStore;
    case 101: return paths_.greenNoGridPngStore;
    case 102: return paths_.blueNoGridPngStore;
    case 200: return paths_.bookWeakBlackPngStore;
    case 201: return paths_.bookWeakGrayPngStore;
    case 1000: return paths_.movieStore;
    default: return {};
  }
}

template <typename NextPath>
bool QueryLayer::ExtractBlobs(const std::string& storePath, const std::string& rawKey, int blobColumn,
                              NextPath&& nextPath) {
  const std::string key = gbk::Trim(rawKey);
  if (key.empty() || storePath.empty() || QueryLength(key) > kMaxQueryBytes) return false;
  Store store = Store::Open(storePath, false);
  if (!store) {
    StoreFailed(storePath, "无法打开");
    return false;
  }
  const std::string sql = "select * from tablename where strkeyword=?";
  bool written = false;
  const bool prepared = store.ForEach(sql, {key}, [&](sqlite3_stmt* st) {
    if (sqlite3_column_count(st) <= blobColumn) return false;
    const std::string blob = ColumnBlob(st, blobColumn);
    written = WriteFile(nextPath(), blob) || written;
    return true;
  });
  if (!prepared) {
    AppendLog(sql + " [" + key + "] " + store.LastError());
    StoreFailed(storePath, store.LastError());
  } else {
    StoreAnswered(storePath);
  }
  return written;
}

bool QueryLayer::ExtractPicture(const std::string& key, const std::string& outputPath, int source) {
  // An old picture under the same name must never stand in for a failed extraction.
  std::error_code ec;
  std::filesystem::remove(outputPath, ec);
  const std::string store = StoreFor(source);
  if (store.empty()) return false;
  return ExtractBlobs(store, key, 1, [&] { return outputPath; });
}

bool QueryLayer::ExtractStrokeStepPicture(const std::string& key, const std::string& outputPath) {
  std::error_code ec;
  std::filesystem::remove(outputPath, ec);
  return ExtractBlobs(paths_.strokeStepPngStore, key, 1, [&] { return outputPath; });
}

bool QueryLayer::ExtractCharacterAnimation(const std::string& key) {
  std::error_code ec;
  std::filesystem::remove(paths_.gifFile, ec);
  return ExtractBlobs(paths_.gifStore, key, 1, [&] { return paths_.gifFile; });
}

bool QueryLayer::ExtractSound(const std::string& key) {
  return ExtractBlobs(paths_.soundStore, key, 5, [&] {
    const unsigned n = soundCounter_.fetch_add(1) % 10;
    std::string path = paths_.soundFolder + std::to_string(n) + ".mp3";
    std::lock_guard lock(soundMutex_);
    currentSound_ = path;
    return path;
  });
}

std::string QueryLayer::CurrentSoundFile() const {
  std::lock_guard lock(soundMutex_);
  return currentSound_;
}

std::vector<std::string> QueryLayer::FindSoundKeys(const std::string& input, int wordCount) const {
  std::vector<std::string> keys;
  const std::string text = gbk::Trim(input);
  if (text.empty()) return keys;
  std::string word = text, filter;
  if (gbk::ContainsAfterStart(text, "(")) {
    const std::size_t at = text.find('(');
    word = gbk::Trim(text.substr(0, at));
    filter = gbk::Trim(gbk::ReplaceAll(gbk::ReplaceAll(text.substr(at), "(", ""), ")", ""));
  }
  Store store = Store::Open(paths_.soundStore, false);
  if (!store) {
    StoreFailed(paths_.soundStore, "无法打开");
    return keys;
  }
  const bool answered = store.ForEach("select strkeyword from tablename where instr(strhanzi, ?) > 0 order by ihanzilen asc",
                {word}, [&](sqlite3_stmt* st) {
                  const std::string key = gbk::Trim(ColumnText(st, 0));
                  if (!key.empty() && (filter.empty() || gbk::ContainsAfterStart(key, filter)))
                    keys.push_back(key);
                  return static_cast<int>(keys.size()) <= wordCount;
                });
  answered ? StoreAnswered(paths_.soundStore) : StoreFailed(paths_.soundStore, store.LastError());
  return keys;
}

PhraseEntry QueryLayer::LookupPhrase(const std::string& rawPhrase) const {
  PhraseEntry entry;
  const std::string phrase = gbk::Trim(rawPhrase);
  Store store = Store::Open(paths_.phraseStore, false);
  if (!store) {
    StoreFailed(paths_.phraseStore, "无法打开");
    return entry;
  }
  auto result = store.Query("select * from tablename where strkeyword=?", {phrase});
  result ? StoreAnswered(paths_.phraseStore) : StoreFailed(paths_.phraseStore, store.LastError());
  if (!result || result->rows == 0) return entry;
  if (result->columns >= 2) entry.reading = gbk::Trim(result->Cell(0, 1));
  if (result->columns >= 3) {
    entry.explanation = gbk::ReplaceAll(gbk::Trim(result->Cell(0, 2)), "～", phrase);
    if (entry.explanation.rfind("暂无解释", 0) == 0) entry.explanation.clear();
  }
  return entry;
}

int QueryLayer::LevelOf(const std::string& character) const {
  Store store = Store::Open(paths_.levelStore, false);
  if (!store) {
    StoreFailed(paths_.levelStore, "无法打开");
    return 0;
  }
  auto result = store.Query("select ilevel from tablename where strkeyword=?", {gbk::Trim(character)});
  result ? StoreAnswered(paths_.levelStore) : StoreFailed(paths_.levelStore, store.LastError());
  if (!result || result->rows == 0) return 0;
  try {
    return std::stoi(gbk::Trim(result->Cell(0, 0)));
  } catch (...) {
    return 0;
  }
}

std::string QueryLayer::CharactersUpToLevel(const std::string& character, std::vector<std::string>* list) const {
  const int level = LevelOf(character);
  if (list) list->clear();
  std::string text;
  // A reference store is never created: an empty one would hide the missing data.
  Store store = Store::Open(paths_.levelStore, false);
  if (!store) {
    StoreFailed(paths_.levelStore, "无法打开");
    return text;
  }
  const bool answered = store.ForEach("select strkeyword from tablename where ilevel < ?", {static_cast<long long>(level) + 1},
                [&](sqlite3_stmt* st) {
                  const std::string key = gbk::Trim(ColumnText(st, 0));
                  if (list) list->push_back(key);
                  text += key;
                  text += '\n';
                  return true;
                });
  answered ? StoreAnswered(paths_.levelStore) : StoreFailed(paths_.levelStore, store.LastError());
  return text;
}

void QueryLayer::AppendLog(const std::string& line) const {
  std::lock_guard lock(logMutex_);
  AppendToFile(paths_.logFile, line + "\n");
}

void QueryLayer::StoreFailed(const std::string& store, const std::string& error) const {
  {
    std::lock_guard lock(failingMutex_);
    if (!failing_.insert(store).second) return;
  }
  const std::string name = store.substr(store.rfind('/') + 1);
  AppendLog("store failed: " + store + ": " + error);
  std::fprintf(stderr, "zintra: 参考数据 %s 无法读取（%s）。重建数据请运行：%s\n", store.c_str(), error.c_str(),
               RebuildCommand(paths_).c_str());
  if (notices_) notices_(kNoticeProblem, "参考数据 " + name + " 无法读取，请重建数据", 8);
}

void QueryLayer::StoreAnswered(const std::string& store) const {
  std::lock_guard lock(failingMutex_);
  failing_.erase(store);
}

bool LoadLines(const std::string& path, std::vector<std::string>& list, bool skipEmpty) {
  auto lines = ReadTrimmedLines(path);
  if (!lines) return false;
  for (auto& line : *lines)
    if (!skipEmpty || !line.empty()) list.push_back(std::move(line));
  return true;
}

void ListFilesRecursively(const std::string& folder, const std::string& filter, std::vector<std::string>& out) {
  std::error_code ec;
  std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied, ec);
  if (ec) return;
  const bool all = filter.size() < 2;
  for (const auto& entry : it) {
    std::error_code typeEc;
    if (!entry.is_regular_file(typeEc)) continue;
    const std::string path = entry.path().string();
    if (all || gbk::ContainsAfterStart(path, filter)) out.push_back(path);
  }
}

}  // namespace zintra
