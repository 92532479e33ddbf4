#include "core/direct_reference.h"

#include "core/annotation.h"
#include "core/gbk_text.h"

namespace zintra::direct {
namespace {

// A filler that keeps every position and never matches anything.
constexpr char32_t kMask = 0x110000;

struct Working {
  std::vector<char32_t> cps;
  std::vector<std::size_t> offset;  // GB18030 byte offset of each code point
  explicit Working(const std::string& text) {
    std::size_t gbk = 0;
    for (std::size_t pos = 0; pos < text.size();) {
      const char32_t cp = gbk::NextCodePoint(text, pos);
      cps.push_back(cp);
      offset.push_back(gbk);
      gbk += gbk::CodePointWidth(cp);
    }
  }
  // First occurrence at or after `from`, or -1.
  long Find(const std::vector<char32_t>& needle, std::size_t from = 0) const {
    if (needle.empty() || needle.size() > cps.size()) return -1;
    for (std::size_t i = from; i + needle.size() <= cps.size(); ++i) {
      bool match = true;
      for (std::size_t k = 0; k < needle.size() && match; ++k) match = cps[i + k] == needle[k];
      if (match) return static_cast<long>(i);
    }
    return -1;
  }
  void MaskAll(const std::vector<char32_t>& needle) {
    for (long at = Find(needle); at >= 0; at = Find(needle, static_cast<std::size_t>(at) + needle.size()))
      for (std::size_t k = 0; k < needle.size(); ++k) cps[static_cast<std::size_t>(at) + k] = kMask;
  }
};

std::vector<char32_t> CodePoints(const std::string& s) {
  std::vector<char32_t> out;
  for (std::size_t pos = 0; pos < s.size();) out.push_back(gbk::NextCodePoint(s, pos));
  return out;
}

}  // namespace

std::vector<std::string> ExtractCharacters(const std::vector<std::string>& records, const std::string& text) {
  Working w(text);
  std::vector<std::string> slots(100000);
  for (std::size_t r = 0; r < records.size(); r += 6) {
    const auto c = CodePoints(records[r]);
    if (c.size() != 1) continue;
    const long at = w.Find(c);
    if (at < 0) continue;
    const std::size_t b = w.offset[static_cast<std::size_t>(at)];
    if (b < slots.size()) slots[b] = records[r];
    w.MaskAll(c);
  }
  std::vector<std::string> out;
  for (auto& s : slots)
    if (!s.empty()) out.push_back(s);
  return out;
}

std::vector<std::string> ExtractPhrases(const std::vector<std::string>& phrases, const std::string& text) {
  Working w(text);
  std::vector<std::string> slots(10000), found;
  for (const auto& p : phrases) {
    const auto needle = CodePoints(p);
    const long at = w.Find(needle);
    if (at < 0) continue;
    const std::size_t b = w.offset[static_cast<std::size_t>(at)];
    if (b >= 9999) continue;
    bool inside = false;
    for (const auto& f : found) inside = inside || f.find(p) != std::string::npos;
    if (inside) continue;
    found.push_back(p);
    slots[b] = p;
    w.MaskAll(needle);
  }
  std::vector<std::string> list;
  for (auto& s : slots)
    if (gbk::Width(s) > 1) list.push_back(s);
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::size_t best = i;
    for (std::size_t j = i + 1; j < list.size(); ++j)
      if (gbk::Width(list[j]) > gbk::Width(list[best])) best = j;
    std::swap(list[i], list[best]);
  }
  return list;
}

std::string ToPinyin(const std::vector<std::string>& phrases, const std::vector<std::string>& readings,
                     const std::vector<std::string>& records, const std::string& input) {
  std::string text = input;
  for (std::size_t i = 0; i < phrases.size(); ++i)
    if (!phrases[i].empty()) text = gbk::ReplaceAll(text, phrases[i], " " + CollapseBlanks(readings[i]));
  for (std::size_t r = 0; r + 1 < records.size(); r += 6) {
    if (records[r].empty()) continue;
    const std::string reading = gbk::ReplaceAll(CollapseBlanks(gbk::Trim(records[r + 1])), " ", "*");
    text = gbk::ReplaceAll(text, records[r], " " + reading);
  }
  return text;
}

}  // namespace zintra::direct
