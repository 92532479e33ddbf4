/*
 * Turns tone-marked pinyin into plain letters plus one tone digit, reading one code point at a
 * time. ASCII letters are lowered, and each marked vowel or nasal is looked up in kMarked to get
 * its base letter and tone. The tone found is appended, or 5 when there is none. A whole reading
 * is split on whitespace and each syllable is converted, so one bad syllable empties the whole
 * result.
 */
#include "media/pinyin_tones.h"

#include <sstream>

#include "core/gbk_text.h"

namespace databuild::media {
namespace {

// One accented letter: its code point, the plain letter written in its place, and its tone, 0 for
// ü and ê, which carry none.
struct Marked {
  char32_t cp;
  char base;
  int tone;
};

// ü is written "v", as the tone-digit convention and the voice expect.
constexpr Marked kMarked[] = {
    {U'ā', 'a', 1}, {U'á', 'a', 2}, {U'ǎ', 'a', 3}, {U'à', 'a', 4}, {U'ē', 'e', 1}, {U'é', 'e', 2},
    {U'ě', 'e', 3}, {U'è', 'e', 4}, {U'ī', 'i', 1}, {U'í', 'i', 2}, {U'ǐ', 'i', 3}, {U'ì', 'i', 4},
    {U'ō', 'o', 1}, {U'ó', 'o', 2}, {U'ǒ', 'o', 3}, {U'ò', 'o', 4}, {U'ū', 'u', 1}, {U'ú', 'u', 2},
    {U'ǔ', 'u', 3}, {U'ù', 'u', 4}, {U'ǖ', 'v', 1}, {U'ǘ', 'v', 2}, {U'ǚ', 'v', 3}, {U'ǜ', 'v', 4},
    {U'ü', 'v', 0}, {U'ê', 'e', 0}, {U'ế', 'e', 2}, {U'ề', 'e', 4}, {U'ḿ', 'm', 2}, {U'ń', 'n', 2},
    {U'ň', 'n', 3}, {U'ǹ', 'n', 4},
};

}  // namespace

std::string SyllableWithToneDigit(std::string_view marked) {
  std::string letters;
  int tone = 0;
  std::size_t pos = 0;
  while (pos < marked.size()) {
    // NextCodePoint advances pos itself, so the loop has no increment of its own.
    const char32_t cp = zintra::gbk::NextCodePoint(marked, pos);
    if (cp >= U'a' && cp <= U'z') {
      letters += static_cast<char>(cp);
      continue;
    }
    if (cp >= U'A' && cp <= U'Z') {
      letters += static_cast<char>(cp - U'A' + U'a');
      continue;
    }
    const Marked* found = nullptr;
    for (const auto& m : kMarked)
      if (m.cp == cp) found = &m;
    // Toneless entries such as ü may join a tone mark, so "lüè" gives "lve4"; only a second tone
    // mark fails.
    if (!found || (found->tone && tone)) return {};  // not pinyin, or two tone marks
    letters += found->base;
    if (found->tone) tone = found->tone;
  }
  if (letters.empty()) return {};
  // A syllable with no mark gets the neutral tone 5, e.g. "de" gives "de5".
  return letters + std::to_string(tone ? tone : 5);
}

std::string ReadingWithToneDigits(std::string_view marked) {
  std::istringstream in{std::string(marked)};
  std::string syllable, out;
  while (in >> syllable) {
    const std::string digits = SyllableWithToneDigit(syllable);
    if (digits.empty()) return {};
    // A blank goes only between converted syllables, so leading, trailing or repeated whitespace
    // leaves no extra blank.
    out += (out.empty() ? "" : " ") + digits;
  }
  return out;
}

}  // namespace databuild::media
