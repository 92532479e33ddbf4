/*
 * Reads facts about a character from flat lists of lines held in memory. These are three-line form
 * records, six-line information records, and key and entry pairs. Each lookup walks its list by
 * the record's stride and takes the first match. LineUp pairs the annotator's reading with the
 * split characters of a words text, using "#" lines as word breaks in both.
 */
#include "learning/character_relations.h"

#include <algorithm>
#include <charconv>

#include "core/annotation.h"
#include "core/gbk_text.h"

namespace zintra::learning {
namespace {

// Loops step by these sizes and stop before a partial record, so trailing lines that do not fill a
// record are never read.
constexpr std::size_t kFormLines = 3;
constexpr std::size_t kRecordLines = 6;

// Returns -1 when the trimmed text is not wholly an integer, as with "x" or "3a". Callers treat
// any negative value as malformed.
int Number(std::string_view text) {
  const std::string t = gbk::Trim(text);
  int value = 0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  return error == std::errc() && end == t.data() + t.size() ? value : -1;
}

std::vector<std::string> NonEmptyTrimmedLines(const std::string& text) {
  std::vector<std::string> lines;
  for (const std::string& line : gbk::Split(text, "\n"))
    if (std::string t = gbk::Trim(line); !t.empty()) lines.push_back(std::move(t));
  return lines;
}

}  // namespace

std::optional<CharacterForm> FindForm(const std::vector<std::string>& formLines, const std::string& c) {
  // Only the first line of each record is compared, so a components line such as "女,子" never
  // matches as a character.
  for (std::size_t r = 0; r + kFormLines <= formLines.size(); r += kFormLines) {
    if (gbk::Trim(formLines[r]) != c) continue;
    CharacterForm form;
    for (const std::string& piece : gbk::Split(formLines[r + 1], ",")) {
      const std::string part = gbk::Trim(piece);
      // Repeated components are kept once: "木,木" gives {"木"}.
      if (!part.empty() && std::find(form.components.begin(), form.components.end(), part) == form.components.end())
        form.components.push_back(part);
    }
    const std::string& groups = formLines[r + 2];
    // Each bracketed span becomes one group: "[1-3][4-6]" gives "1-3" and "4-6". An unclosed "["
    // ends the scan.
    for (std::size_t open = groups.find('['); open != std::string::npos; open = groups.find('[', open + 1)) {
      const std::size_t close = groups.find(']', open);
      if (close == std::string::npos) break;
      form.groups.push_back(gbk::Trim(groups.substr(open + 1, close - open - 1)));
    }
    return form;
  }
  return std::nullopt;
}

std::vector<int> GroupStrokes(const std::string& group) {
  std::vector<int> strokes;
  // A dash takes precedence over commas. "5-4", or a side that is not a number, yields no strokes.
  if (const std::size_t dash = group.find('-'); dash != std::string::npos) {
    const int first = Number(std::string_view(group).substr(0, dash));
    const int last = Number(std::string_view(group).substr(dash + 1));
    if (first >= 0 && last >= first)
      for (int s = first; s <= last; ++s) strokes.push_back(s);
    return strokes;
  }
  for (const std::string& piece : gbk::Split(group, ","))
    if (const int s = Number(piece); s >= 0) strokes.push_back(s);
  return strokes;
}

std::string FirstEntry(const std::vector<std::string>& pairLines, const std::string& key) {
  // Lines are read in pairs of key then entry, and a lone last line is ignored.
  for (std::size_t i = 0; i + 1 < pairLines.size(); i += 2)
    if (gbk::Trim(pairLines[i]) == key) return gbk::Trim(pairLines[i + 1]);
  return {};
}

std::string AllEntries(const std::vector<std::string>& pairLines, const std::string& key) {
  std::string joined;
  for (std::size_t i = 0; i + 1 < pairLines.size(); i += 2) {
    if (gbk::Trim(pairLines[i]) != key) continue;
    // The separator depends on the text so far: AllEntries({"一","一","一","一些"}, "一") gives "一一些",
    // with no "#".
    if (gbk::Width(joined) > 2) joined += "#";
    joined += gbk::Trim(pairLines[i + 1]);
  }
  return joined;
}

RelationGroup FindRelationGroup(const std::vector<std::string>& relationLines, const std::string& c,
                                const DistinctCharacters& distinct) {
  RelationGroup group;
  std::vector<std::string> members;
  // The first pass looks for `c` anywhere in a members line and stops at the first hit. The second
  // pass runs only when there was no hit, and matches a key equal to `c`.
  for (std::size_t i = 0; i + 1 < relationLines.size() && group.key.empty(); i += 2)
    if (gbk::Contains(relationLines[i + 1], c)) {
      group.key = gbk::Trim(relationLines[i]);
      members = distinct(relationLines[i + 1]);
    }
  for (std::size_t i = 0; i + 1 < relationLines.size() && group.key.empty(); i += 2)
    if (gbk::Trim(relationLines[i]) == c) {
      group.key = c;
      members = distinct(relationLines[i + 1]);
    }
  for (std::string& m : members)
    if (m != group.key && m != c) group.related.push_back(std::move(m));
  return group;
}

std::string InformationLine(const std::vector<std::string>& recordLines, const std::string& c) {
  for (std::size_t r = 0; r + kRecordLines <= recordLines.size(); r += kRecordLines) {
    if (gbk::Trim(recordLines[r]) != c) continue;
    // Record lines after the character are, in order: reading, radical, strokes, synonyms and
    // antonyms.
    const std::string synonyms = gbk::Trim(recordLines[r + 4]);
    const std::string antonyms = gbk::Trim(recordLines[r + 5]);
    std::string line = "拼音:" + gbk::Trim(recordLines[r + 1]) + " 部首:" + gbk::Trim(recordLines[r + 2]) +
                       " 笔画:" + gbk::Trim(recordLines[r + 3]) + "\n";
    if (!synonyms.empty()) line += "近义:" + synonyms;
    // A space goes before the antonyms only when synonyms came first.
    if (!antonyms.empty()) line += (synonyms.empty() ? "反义:" : " 反义:") + antonyms;
    // Every "*" in the line becomes a blank, so "小*儿" shows as "小 儿".
    return gbk::ReplaceAll(line, "*", " ");
  }
  return {};
}

std::vector<std::string> SyllableLines(const std::string& reading) {
  std::string text = gbk::ReplaceAll(reading, "\u3000", " ");
  std::string broken;
  // Every blank becomes a line break. Runs of blanks leave empty lines, which NonEmptyTrimmedLines
  // drops.
  for (char ch : text) broken += ch == ' ' ? '\n' : ch;
  return NonEmptyTrimmedLines(gbk::ReplaceAll(broken, "#", "\n#\n"));
}

std::optional<CellLines> LineUp(const Annotator& annotator, const std::string& words) {
  CellLines cells;
  cells.syllables = SyllableLines(annotator.ToPinyin(words));
  // "#" is put on a line of its own here as in SyllableLines, so both lists hold "#" at the same
  // places when they line up.
  cells.characters = NonEmptyTrimmedLines(annotator.SplitCharacters(gbk::ReplaceAll(words, "#", "\n#\n")));
  // Any count mismatch, such as a character with no reading (for example "好鸟"), gives nothing.
  if (cells.syllables.size() != cells.characters.size()) return std::nullopt;
  return cells;
}

std::string WordsText(const std::vector<std::string>& basicLines, const std::string& c,
                      const std::vector<std::string>& components) {
  std::string words = AllEntries(basicLines, c);
  for (const std::string& component : components) {
    const std::string first = FirstEntry(basicLines, component);
    // A component whose first word is empty, or is already a substring of the text, adds nothing.
    if (first.empty() || gbk::Contains(words, first)) continue;
    // Unlike AllEntries, a "#" always joins here once the text is non-empty; for example, "好" with
    // components 女 and 子 gives "良好#好像#只好#女儿".
    words += (words.empty() ? "" : "#") + first;
  }
  return words;
}

std::string RelatedWordsText(const std::vector<std::string>& basicLines, const std::vector<std::string>& related) {
  std::string words;
  for (std::size_t i = 0; i < related.size(); ++i) {
    if (i > 0) words += "#";
    // A related character with no entry still gets its separator: {"女","子"} gives "女儿#".
    words += FirstEntry(basicLines, related[i]);
  }
  return words;
}

int ComponentPosition(const std::vector<std::string>& formLines, const std::string& t, const std::string& key) {
  const std::optional<CharacterForm> form = FindForm(formLines, t);
  // When `t` has no form record, the result is 1.
  if (!form) return 1;
  const auto at = std::find(form->components.begin(), form->components.end(), key);
  // When the key is absent, `at` is the end, so the result is the component count plus one.
  return static_cast<int>(at - form->components.begin()) + 1;
}

}  // namespace zintra::learning
