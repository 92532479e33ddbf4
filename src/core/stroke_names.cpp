#include "core/stroke_names.h"

#include <algorithm>

#include "core/gbk_text.h"
#include "core/query_layer.h"

namespace zintra {

void StrokeNames::Reset(std::string path) {
  std::lock_guard lock(mutex_);
  path_ = std::move(path);
  loaded_ = false;
  names_.clear();
}

void StrokeNames::Load() {
  std::lock_guard lock(mutex_);
  if (!loaded_) LoadLocked();
}

std::vector<std::string> StrokeNames::Of(std::string_view character) {
  std::lock_guard lock(mutex_);
  if (!loaded_) LoadLocked();
  const auto it = names_.find(gbk::Trim(character));
  return it == names_.end() ? std::vector<std::string>{} : it->second;
}

std::vector<std::string> StrokeNames::SplitNames(std::string_view line) {
  std::vector<std::string> names;
  std::size_t pos = 0;
  while (pos < line.size()) {
    const std::size_t start = line.find_first_not_of(' ', pos);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(line.find(' ', start), line.size());
    names.emplace_back(line.substr(start, end - start));
    pos = end;
  }
  return names;
}

void StrokeNames::LoadLocked() {
  loaded_ = true;
  std::vector<std::string> lines;
  if (path_.empty() || !LoadLines(path_, lines)) return;
  names_.reserve(lines.size() / 2);
  // Looked up the way the list is scanned, first record first: a later duplicate never wins.
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) names_.emplace(lines[i], SplitNames(lines[i + 1]));
}

}  // namespace zintra
