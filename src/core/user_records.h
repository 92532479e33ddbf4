#pragma once
// What the program remembers about its learner: studied and unmastered characters, the
// learner's text library, the log of handed-in tests.
#include <string>
#include <vector>

#include "core/notices.h"
#include "core/path_table.h"

namespace zintra {

class Store;

struct LibraryNode {
  std::string name;
  bool isFolder = false;
};

class UserRecords {
 public:
  static constexpr const char* kUserRoot = "用户资料库";

  UserRecords(const PathTable& paths, NoticeSink notices) : paths_(paths), notices_(std::move(notices)) {}

  // Start-up: each of the learner's stores must open, hold its table and pass quick_check. A
  // damaged one is kept aside under a dated name and replaced by a fresh store holding the rows
  // that can still be read; one problem per store so treated.
  std::vector<StartupProblem> CheckStoresAtStart();

  // Each returns false when its store refused the write; the first of a run of failures is
  // shown as a notice and printed on standard error.
  bool AddStudied(const std::string& character);
  bool AddUnmastered(const std::string& character);
  bool RemoveUnmastered(const std::string& character);
  std::vector<std::string> LoadStudied() const;
  std::vector<std::string> LoadUnmastered() const;
  // The studied or unmastered characters, one per line, chosen by a catalogue path that holds
  // "已学汉字" or "未掌握汉字"; any other path gives nothing.
  std::string RecordList(const std::string& path) const;
  bool ExportUnmastered(const std::string& filePath) const;
  bool ClearUnmastered();

  std::vector<std::string> LibraryTitles() const;
  std::vector<LibraryNode> LibraryChildren(const std::string& path) const;
  std::string LibraryText(const std::string& path) const;
  // Every title of the learner's library, and of the built-in one in display order.
  std::vector<std::string> UserLibraryKeys() const;
  std::vector<std::string> BuiltInKeys() const;
  bool SaveLibraryText(const std::string& title, const std::string& content);
  bool DeleteLibraryBranch(const std::string& path);

  bool AddStudyLog(const std::string& key, const std::string& log);
  std::string StudyLogText() const;

  // The key under which the catalogue saves a title: "用户资料库+" and the title, never twice.
  static std::string UserLibraryKey(const std::string& title);
  // The content the catalogue saves: the non-empty lines, without tabs, joined by line feeds.
  static std::string CleanLibraryContent(const std::string& text);

 private:
  void Notice(int kind, const std::string& text, int seconds) const {
    if (notices_) notices_(kind, text, seconds);
  }
  // The keys of a store as stored; a missing store is created only with `create`.
  std::vector<std::string> Keys(const std::string& storePath, const std::string& orderBy, bool create = true) const;
  bool StartsWithUserRoot(const std::string& path) const;
  bool RecordWritten(int rc, const std::string& what, const Store& store) const;

  const PathTable& paths_;
  NoticeSink notices_;
  mutable bool recordFailureShown_ = false;
};

}  // namespace zintra
