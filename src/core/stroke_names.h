#pragma once
// The stroke names of every character with a stroke movie (HanZiBiHuaName.data): records of
// two lines, the character and then its stroke names in stroke order separated by blanks.
// The list is large and only the demonstration and the character exercise need it, so it is
// read on the first question rather than at start.
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zintra {

class StrokeNames {
 public:
  // Forgets what was read; the file at `path` is read on the next question.
  void Reset(std::string path);
  // Reads the file now, if not yet: the first character shown then costs no more than the next.
  void Load();

  // The character's stroke names in stroke order (stroke k is element k-1); empty when the
  // list does not name it or the file is missing.
  std::vector<std::string> Of(std::string_view character);
  int CountOf(std::string_view character) { return static_cast<int>(Of(character).size()); }

  // The names of one name line: blanks separate, a run of blanks counts as one.
  static std::vector<std::string> SplitNames(std::string_view line);

 private:
  void LoadLocked();

  std::mutex mutex_;
  std::string path_;
  bool loaded_ = false;
  std::unordered_map<std::string, std::vector<std::string>> names_;
};

}  // namespace zintra
