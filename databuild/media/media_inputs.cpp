/*
 * Reads the text files and stores that earlier stages leave in the common directory into records
 * for the media stages. Text files are read as trimmed lines in fixed-size records, with lists
 * inside them split on either comma and stroke groups parsed from bracketed lists or ranges.
 * Phrase readings and blobs come from the SQLite stores through zintra::Store.
 * CharactersAndComponents merges the character and form records into one ordered list without
 * repeats.
 */
#include "media/media_inputs.h"

#include <cstdlib>

#include "core/gbk_text.h"
#include "core/store.h"
#include "core/text_file.h"

namespace databuild::media {
namespace {

// An unreadable file yields no lines, which here always becomes a BuildError naming the path.
std::vector<std::string> MustReadLines(const std::string& path) {
  auto lines = zintra::ReadTrimmedLines(path);
  if (!lines) throw BuildError{"missing input " + path + " (built by an earlier stage)"};
  return *lines;
}

// Lists in the reference files are separated by an ASCII or a full-width comma.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> out;
  // The full-width comma is turned into the ASCII one first, so "亻，尔" and "亻,尔" split alike;
  // pieces that are empty after trimming are dropped.
  for (const auto& piece : zintra::gbk::Split(zintra::gbk::ReplaceAll(text, "，", ","), ",")) {
    std::string t = zintra::gbk::Trim(piece);
    if (!t.empty()) out.push_back(std::move(t));
  }
  return out;
}

}  // namespace

std::string CharacterInfoPath(const BuildContext& ctx) { return ctx.commonDir + "HanZiInfo.data"; }
std::string FormPath(const BuildContext& ctx) { return ctx.commonDir + "HanZiForm.data"; }
std::string SelectedPhrasePath(const BuildContext& ctx) { return ctx.commonDir + "HanZiSelectedCiZu.data"; }
std::string PhraseStorePath(const BuildContext& ctx) { return ctx.commonDir + "HanZiCiZu.data"; }
std::string PunctuationPath(const BuildContext& ctx) { return ctx.commonDir + "BiaoDianFuHao.data"; }

std::vector<std::string> ReadPunctuation(const BuildContext& ctx) {
  std::vector<std::string> marks;
  for (auto& line : MustReadLines(PunctuationPath(ctx)))
    if (!line.empty()) marks.push_back(std::move(line));
  return marks;
}

std::vector<CharacterRecord> ReadCharacterInfo(const BuildContext& ctx) {
  const auto lines = MustReadLines(CharacterInfoPath(ctx));
  std::vector<CharacterRecord> out;
  // Six lines per record, of which only the character and its reading list are used; a short
  // record at the end of the file is dropped, and a record whose first line is empty is skipped.
  for (std::size_t i = 0; i + 6 <= lines.size(); i += 6) {
    if (lines[i].empty()) continue;
    out.push_back({lines[i], SplitList(lines[i + 1])});
  }
  return out;
}

std::vector<std::vector<int>> ParseStrokeGroups(std::string_view line) {
  std::vector<std::vector<int>> groups;
  std::size_t pos = 0;
  while ((pos = line.find('[', pos)) != std::string_view::npos) {
    const std::size_t end = line.find(']', pos);
    // An unclosed bracket ends the parse; the groups found before it are returned.
    if (end == std::string_view::npos) break;
    const std::string body(line.substr(pos + 1, end - pos - 1));
    std::vector<int> group;
    if (const auto dash = body.find('-'); dash != std::string::npos) {
      const int a = std::atoi(body.substr(0, dash).c_str());
      const int b = std::atoi(body.substr(dash + 1).c_str());
      // "[3-5]" gives 3, 4, 5; a start of zero or less, or an end below the start, leaves the
      // group empty, and the empty group is still added, so there is one group per bracket.
      for (int s = a; a > 0 && s <= b; ++s) group.push_back(s);
    } else {
      for (const auto& n : SplitList(body))
        if (const int s = std::atoi(n.c_str()); s > 0) group.push_back(s);
    }
    groups.push_back(std::move(group));
    pos = end + 1;
  }
  return groups;
}

std::vector<FormRecord> ReadForms(const BuildContext& ctx) {
  const auto lines = MustReadLines(FormPath(ctx));
  std::vector<FormRecord> out;
  // Three lines per record: the character, its component list and its stroke groups.
  for (std::size_t i = 0; i + 3 <= lines.size(); i += 3) {
    if (lines[i].empty()) continue;
    out.push_back({lines[i], SplitList(lines[i + 1]), ParseStrokeGroups(lines[i + 2])});
  }
  return out;
}

std::vector<std::string> ReadSelectedPhrases(const BuildContext& ctx) {
  std::vector<std::string> out;
  for (auto& line : MustReadLines(SelectedPhrasePath(ctx)))
    if (!line.empty()) out.push_back(std::move(line));
  return out;
}

std::map<std::string, std::string> ReadPhraseReadings(const BuildContext& ctx, const std::set<std::string>& only) {
  const std::string path = PhraseStorePath(ctx);
  if (!zintra::FileExists(path)) throw BuildError{"missing input " + path + " (built by an earlier stage)"};
  const zintra::Store store = zintra::Store::Open(path, false);
  std::map<std::string, std::string> out;
  // Read by position: the phrase, then its reading; the column names are not part of the format.
  const bool ok = store.ForEach("SELECT * FROM tablename", {}, [&](sqlite3_stmt* st) {
    std::string phrase = zintra::gbk::Trim(zintra::ColumnText(st, 0));
    // A phrase filtered out by `only` still returns true, so ForEach goes on to the next row.
    if (!only.empty() && !only.count(phrase)) return true;
    std::string reading = zintra::ColumnText(st, 1);
    reading = zintra::gbk::Trim(zintra::gbk::ReplaceAll(zintra::gbk::ReplaceAll(reading, "[", ""), "]", ""));
    // emplace keeps the first reading when a phrase appears in more than one row.
    if (!phrase.empty() && !reading.empty()) out.emplace(std::move(phrase), std::move(reading));
    return true;
  });
  if (!ok) throw BuildError{"cannot read the phrases of " + path + ": " + store.LastError()};
  return out;
}

std::optional<std::string> ReadBlob(const std::string& store, const std::string& key, int column) {
  const zintra::Store s = zintra::Store::Open(store, false);
  std::optional<std::string> out;
  s.ForEach("SELECT * FROM tablename WHERE strkeyword = ?", {key}, [&](sqlite3_stmt* st) {
    out = zintra::ColumnBlob(st, column);
    // Returning false stops after the first matching row; with no row the result stays nullopt.
    return false;
  });
  return out;
}

std::vector<std::string> CharactersAndComponents(const std::vector<CharacterRecord>& info,
                                                 const std::vector<FormRecord>& forms) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  // The set drops repeats while `out` keeps first-seen order: a component that is also a character
  // record stays at its record's place.
  for (const auto& r : info)
    if (seen.insert(r.character).second) out.push_back(r.character);
  for (const auto& f : forms)
    for (const auto& c : f.components)
      if (seen.insert(c).second) out.push_back(c);
  return out;
}

}  // namespace databuild::media
