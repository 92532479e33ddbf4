#include "reading/lookup_service.h"

namespace zintra::reading {
namespace {
std::function<void(const std::string&)>& Slot() {
  static std::function<void(const std::string&)> f;
  return f;
}
}  // namespace

void SetChineseLookup(std::function<void(const std::string&)> lookup) { Slot() = std::move(lookup); }

void LookUpChinese(const std::string& word) {
  if (auto& f = Slot()) f(word);
}

}  // namespace zintra::reading
