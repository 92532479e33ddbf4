// The character files: records with readings, radicals and strokes, grade levels, the
// percent-encoding table, homophones, confusable syllables and punctuation.
#include <algorithm>
#include <set>

#include "core/gbk_text.h"
#include "lexical_stages.h"
#include "lexicon.h"
#include "pinyin.h"

namespace databuild::lexical {
namespace {

namespace gbk = zintra::gbk;

// Marks that the program's annotation uses for its own purposes and so are not punctuation:
// "," separates the readings of a polyphonic character, "#" and "&" stand for line breaks and
// blanks.
bool IsReservedMark(const std::string& mark) { return mark == "," || mark == "#" || mark == "&"; }

void BuildPunctuation(const BuildContext& ctx) {
  std::vector<std::string> marks;
  for (const auto& line : ReadHandMadeList(ctx, "punctuation.txt", "BiaoDianFuHao.data")) {
    const std::string m = gbk::Trim(line);
    if (m.empty() || IsReservedMark(m) || std::find(marks.begin(), marks.end(), m) != marks.end()) continue;
    marks.push_back(m);
  }
  if (marks.empty()) throw BuildError{"data/punctuation.txt holds no punctuation marks"};
  WriteGbLines(ctx, "BiaoDianFuHao.data", marks);
  ctx.report->Figure("BiaoDianFuHao.data", "punctuation marks", std::to_string(marks.size()));
  ctx.report->LeftOut("BiaoDianFuHao.data",
                      "\",\" \"#\" \"&\": the reading separator and the line-break and blank markers of pinyin annotation");
}

void RunCharacters(const BuildContext& ctx) {
  const Lexicon& lex = SharedLexicon(ctx);
  const auto radicals = LoadCncharRadicals(ctx);
  const auto synonyms = ParseKeyedList(ReadHandMadeList(ctx, "synonyms.txt", "HanZiInfo.data"));
  const auto antonyms = ParseKeyedList(ReadHandMadeList(ctx, "antonyms.txt", "HanZiInfo.data"));

  std::vector<const UnihanCharacter*> chars;
  for (const auto& c : lex.table)
    if (ctx.InProfile(c.ch)) chars.push_back(&c);

  // HanZiInfo.data
  std::vector<std::string> info;
  std::map<std::string, std::vector<std::string>> readingsOf;
  int noStrokes = 0, polyphonic = 0, cncharRadical = 0, unihanRadical = 0, noRadical = 0, noReading = 0, withSyn = 0, withAnt = 0;
  std::vector<std::string> missingRadical;
  for (const auto* c : chars) {
    const auto readings = lex.Readings(*c);
    readingsOf[c->ch] = readings;
    if (readings.empty()) ++noReading;
    if (readings.size() > 1) ++polyphonic;
    std::string radical;
    if (auto it = radicals.find(c->ch); it != radicals.end()) {
      radical = it->second;
      ++cncharRadical;
    } else if (!c->kangxiRadical.empty()) {
      radical = c->kangxiRadical;
      ++unihanRadical;
    } else {
      ++noRadical;
      missingRadical.push_back(c->ch);
    }
    auto list = [](const auto& map, const std::string& ch) {
      const auto it = map.find(ch);
      return it == map.end() ? std::string() : Join(it->second, ",");
    };
    const std::string syn = list(synonyms, c->ch), ant = list(antonyms, c->ch);
    noStrokes += c->strokes <= 0;
    withSyn += !syn.empty();
    withAnt += !ant.empty();
    info.insert(info.end(), {c->ch, Join(readings, ","), radical, std::to_string(c->strokes), syn, ant});
  }
  WriteGbLines(ctx, "HanZiInfo.data", info);
  auto& r = *ctx.report;
  r.Figure("HanZiInfo.data", "character records", std::to_string(chars.size()));
  r.Figure("HanZiInfo.data", "polyphonic characters (several readings, most common first)", std::to_string(polyphonic));
  r.Figure("HanZiInfo.data", "characters without a reading", std::to_string(noReading));
  r.Figure("HanZiInfo.data", "radical from cnchar-radical", std::to_string(cncharRadical));
  r.Figure("HanZiInfo.data", "radical from Unihan kRSUnicode (not in cnchar-radical)", std::to_string(unihanRadical));
  r.Figure("HanZiInfo.data", "characters without a radical", std::to_string(noRadical));
  r.Figure("HanZiInfo.data", "characters without a stroke count (Unihan kTotalStrokes)", std::to_string(noStrokes));
  r.Figure("HanZiInfo.data", "characters with synonyms", std::to_string(withSyn));
  r.Figure("HanZiInfo.data", "characters with antonyms", std::to_string(withAnt));
  if (!missingRadical.empty())
    r.LeftOut("HanZiInfo.data", "no radical in either source for: " + Join(missingRadical, " "));

  // HanZiLevel.data: grade bands first, each band most frequent first.
  std::vector<const UnihanCharacter*> byLevel = chars;
  std::stable_sort(byLevel.begin(), byLevel.end(), [&](const auto* a, const auto* b) {
    if (lex.Level(a->ch) != lex.Level(b->ch)) return lex.Level(a->ch) < lex.Level(b->ch);
    return lex.Frequency(a->ch) > lex.Frequency(b->ch);
  });
  std::map<int, int> perLevel;
  WriteStore(ctx, "HanZiLevel.data", "create table tablename(strkeyword text, ilevel integer)",
             [&](const zintra::Store& s) {
               for (const auto* c : byLevel) {
                 s.Run("insert into tablename values(?, ?)", {c->ch, static_cast<long long>(lex.Level(c->ch))});
                 ++perLevel[lex.Level(c->ch)];
               }
             });
  r.Figure("HanZiLevel.data", "characters", std::to_string(byLevel.size()));
  for (const auto& [level, n] : perLevel)
    r.Figure("HanZiLevel.data", "ilevel " + std::to_string(level), std::to_string(n));
  r.Figure("HanZiLevel.data", "grade bands",
           "ilevel 1-6 = ranks 1-300, 301-800, 801-1300, 1301-1800, 1801-2200, 2201-2500 of the level-1 "
           "characters ordered by summed @pinyin-pro/data phrase frequency; 7 = rest of level 1, 8 = level 2, 9 = level 3");

  // UTF8Url.data
  std::vector<std::string> url;
  for (const auto* c : chars) url.push_back(pinyin::PercentEncode(c->ch) + "  " + c->ch);
  WriteGbLines(ctx, "UTF8Url.data", url);
  r.Figure("UTF8Url.data", "entries", std::to_string(url.size()));

  // SamePronoHanZi.data: per reading its characters, common ones first.
  std::map<std::string, std::vector<std::string>> homophones;
  for (const auto* c : byLevel)
    for (const auto& reading : readingsOf[c->ch]) homophones[reading].push_back(c->ch);
  std::vector<std::string> same;
  for (const auto& [reading, list] : homophones) same.insert(same.end(), {reading, Join(list, ",")});
  WriteGbLines(ctx, "SamePronoHanZi.data", same);
  r.Figure("SamePronoHanZi.data", "readings", std::to_string(homophones.size()));

  // PinYinConfuse.data: confusions are drawn from every syllable of the table, so the test
  // profile gets the same entries for its syllables as the full build.
  std::set<std::string> inventory;
  for (const auto& c : lex.table)
    for (const auto& reading : lex.Readings(c)) inventory.insert(reading);
  std::vector<std::string> confuse;
  int withFew = 0;
  for (const auto& [reading, list] : homophones) {
    const auto others = pinyin::Confusables(reading, inventory);
    withFew += others.size() < 3;
    confuse.insert(confuse.end(), {reading, Join(others, ",")});
  }
  WriteGbLines(ctx, "PinYinConfuse.data", confuse);
  r.Figure("PinYinConfuse.data", "syllables", std::to_string(homophones.size()));
  r.Figure("PinYinConfuse.data", "syllables with fewer than 3 confusable syllables", std::to_string(withFew));

  BuildPunctuation(ctx);
}

}  // namespace

Stage CharactersStage() {
  return {"characters",
          [](const BuildContext& ctx) {
            auto in = UnihanInputs(ctx);
            in.push_back(PinyinProFile(ctx, "complete"));
            in.push_back(ctx.NpmPackage("cnchar-radical") + "/cnchar.radical.min.js");
            in.push_back(DumpScript());
            for (const char* f : {"synonyms.txt", "antonyms.txt", "punctuation.txt"}) in.push_back(ctx.repoDataDir + "/" + f);
            return in;
          },
          {"Common/HanZiInfo.data", "Common/HanZiLevel.data", "Common/UTF8Url.data", "Common/SamePronoHanZi.data",
           "Common/PinYinConfuse.data", "Common/BiaoDianFuHao.data"},
          RunCharacters};
}

}  // namespace databuild::lexical
