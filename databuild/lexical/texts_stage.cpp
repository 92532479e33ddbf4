// The built-in library of classical texts, the syllabus entries, and the sentence list.
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <map>
#include <set>

#include "core/gbk_text.h"
#include "core/text_file.h"
#include "lexical_stages.h"
#include "lexicon.h"
#include "sentences.h"

namespace databuild::lexical {
namespace {

namespace gbk = zintra::gbk;

// The test profile keeps the first few texts of each collection.
constexpr int kTestTextsPerCollection = 3;
constexpr std::size_t kTestExampleSentences = 40;

const char* const kGradeNames[6] = {"一年级", "二年级", "三年级", "四年级", "五年级", "六年级"};

struct LibraryText {
  std::string title;  // "+" path
  std::string content;
};

std::vector<std::string> Strings(const QJsonValue& v) {
  std::vector<std::string> out;
  for (const auto& s : v.toArray()) {
    const std::string t = gbk::Trim(s.toString().toStdString());
    if (!t.empty()) out.push_back(t);
  }
  return out;
}

// Library titles must be unique: a second poem of the same title by the same poet gets "（二）".
void AddUnique(std::vector<LibraryText>& texts, std::set<std::string>& titles, std::string title, const std::string& content) {
  static const char* const numbers[] = {"二", "三", "四", "五", "六", "七", "八", "九", "十"};
  const std::string base = title;
  for (int n = 0; titles.count(title) && n < 9; ++n) title = base + "（" + numbers[n] + "）";
  if (titles.insert(title).second) texts.push_back({title, content});
}

std::string TitlePart(std::string s) { return gbk::ReplaceAll(gbk::ReplaceAll(s, "+", "＋"), "\n", ""); }

void RunTexts(const BuildContext& ctx) {
  auto& r = *ctx.report;
  const std::string poetry = ctx.NpmPackage("chinese-poetry") + "/dist";
  const std::string opencc = ctx.NpmPackage("opencc-js");
  const QJsonObject src = DumpWithNode(ctx, {"texts", poetry, opencc}, "chinese-poetry / opencc-js").object();
  const bool test = ctx.profile == Profile::Test;

  std::vector<LibraryText> texts;
  std::set<std::string> titles;
  std::map<std::string, int> perCollection;
  auto take = [&](const std::string& collection) {
    return !test || perCollection[collection]++ < kTestTextsPerCollection;
  };

  for (const auto& v : src.value("mengxue").toArray()) {
    const QJsonObject t = v.toObject();
    if (!take("蒙学")) continue;
    AddUnique(texts, titles, "蒙学经典+" + TitlePart(t.value("title").toString().toStdString()),
              Join(Strings(t.value("paragraphs")), "\n"));
  }
  // 唐诗三百首 grouped by poet, in the order in which each poet first appears.
  std::vector<std::string> poets;
  std::map<std::string, std::vector<QJsonObject>> byPoet;
  for (const auto& v : src.value("tangshi").toArray()) {
    const QJsonObject t = v.toObject();
    const std::string poet = TitlePart(t.value("author").toString().toStdString());
    if (!byPoet.count(poet)) poets.push_back(poet);
    byPoet[poet].push_back(t);
  }
  for (const auto& poet : poets)
    for (const auto& t : byPoet[poet]) {
      if (!take("唐诗")) continue;
      AddUnique(texts, titles, "唐诗三百首+" + (poet.empty() ? std::string("佚名") : poet) + "+" +
                                   TitlePart(t.value("title").toString().toStdString()),
                Join(Strings(t.value("paragraphs")), "\n"));
    }
  for (const auto& v : src.value("lunyu").toArray()) {
    const QJsonObject t = v.toObject();
    if (!take("论语")) continue;
    AddUnique(texts, titles, "论语+" + TitlePart(t.value("title").toString().toStdString()),
              Join(Strings(t.value("paragraphs")), "\n"));
  }
  // 诗经: the selection is 国风, the songs of the states, which school readers draw on.
  for (const auto& v : src.value("shijing").toArray()) {
    const QJsonObject t = v.toObject();
    if (t.value("chapter").toString() != QStringLiteral("国风") || !take("诗经")) continue;
    AddUnique(texts, titles, "诗经+国风+" + TitlePart(t.value("section").toString().toStdString()) + "+" +
                                 TitlePart(t.value("title").toString().toStdString()),
              Join(Strings(t.value("paragraphs")), "\n"));
  }
  const std::size_t classical = texts.size();
  if (classical == 0) throw BuildError{"the data set chinese-poetry gave no texts"};

  // Syllabus entries: one character of each grade band, so that opening the entry sets the
  // characters of that band and the bands below it.
  const Lexicon& lex = SharedLexicon(ctx);
  std::map<int, const UnihanCharacter*> bandCharacter;
  for (const auto& c : lex.table) {
    const int level = lex.Level(c.ch);
    if (level < 1 || level > 6 || !ctx.InProfile(c.ch)) continue;
    auto& best = bandCharacter[level];
    if (!best || lex.Frequency(c.ch) > lex.Frequency(best->ch)) best = &c;
  }
  for (int band = 1; band <= 6; ++band) {
    const auto it = bandCharacter.find(band);
    if (it == bandCharacter.end()) {
      r.LeftOut("MainText.data", std::string("大纲要求会写汉字+") + kGradeNames[band - 1] +
                                     ": no character of that band in this profile");
      continue;
    }
    AddUnique(texts, titles, std::string("大纲要求会写汉字+") + kGradeNames[band - 1], it->second->ch);
  }

  // The learner's record lists: their text comes from the learner's own stores when opened.
  // Listed last, so that the catalogue (which shows categories in reverse) puts them first.
  for (const char* record : {"用户数据+已学汉字", "用户数据+未掌握汉字", "用户数据+考试记录"})
    AddUnique(texts, titles, record, "");

  WriteStore(ctx, "MainText.data", "create table tablename(strkeyword text, strcontent text, displayno integer)",
             [&](const zintra::Store& s) {
               long long no = 1;
               for (const auto& t : texts) s.Run("insert into tablename values(?, ?, ?)", {t.title, t.content, no++});
             });
  r.Figure("MainText.data", "texts", std::to_string(texts.size()));
  for (const auto& [name, prefix] : std::vector<std::pair<std::string, std::string>>{
           {"蒙学经典 (三字经, 千字文, 弟子规, 百家姓)", "蒙学经典+"},
           {"唐诗三百首 (by poet)", "唐诗三百首+"},
           {"论语 (chapters)", "论语+"},
           {"诗经 (国风)", "诗经+"},
           {"syllabus entries", "大纲要求会写汉字+"},
           {"record lists", "用户数据+"}}) {
    const auto n = std::count_if(texts.begin(), texts.end(), [&](const auto& t) { return t.title.rfind(prefix, 0) == 0; });
    r.Figure("MainText.data", name, std::to_string(n));
  }
  std::set<std::string> rare;
  std::size_t rareUses = 0;
  for (std::size_t i = 0; i < classical; ++i)
    for (const auto& ch : gbk::Characters(texts[i].content))
      if (ch.size() >= 3 && gbk::Width(ch) >= 2 && !lex.Has(ch) && !gbk::Contains("，。、；：？！“”‘’（）《》·—…　", ch)) {
        rare.insert(ch);
        ++rareUses;
      }
  r.Figure("MainText.data", "characters of the classical texts outside the standard table (kept as written; no reading)",
           std::to_string(rare.size()) + " distinct, " + std::to_string(rareUses) + " uses");

  // Sentence.data: the sentences of the texts, then the hand-written modern examples.
  std::vector<std::string> sentences;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < classical; ++i)
    for (const auto& line : gbk::Split(texts[i].content, "\n"))
      for (const auto& s : SplitSentences(line))
        if (seen.insert(s).second) sentences.push_back(s);
  const std::size_t fromTexts = sentences.size();
  std::size_t examples = 0;
  for (const auto& line : ReadHandMadeList(ctx, "example_sentences.txt", "Sentence.data")) {
    const std::string s = gbk::Trim(line);
    if (s.empty() || !seen.insert(s).second) continue;
    if (test) {
      bool hasProfileChar = false;
      for (const auto& ch : gbk::Characters(s)) hasProfileChar = hasProfileChar || (lex.Has(ch) && ctx.InProfile(ch));
      if (!hasProfileChar || examples >= kTestExampleSentences) continue;
    }
    sentences.push_back(s);
    ++examples;
  }
  WriteGbLines(ctx, "Sentence.data", sentences);
  r.Figure("Sentence.data", "sentences", std::to_string(sentences.size()));
  r.Figure("Sentence.data", "from the built-in texts", std::to_string(fromTexts));
  r.Figure("Sentence.data", "hand-written examples (data/example_sentences.txt)", std::to_string(examples));
  r.LeftOut("Sentence.data", "pieces of fewer than four characters");

  // Coverage of the words the tests ask about, read from the files the earlier stages wrote.
  const auto coverage = [&](const std::string& file, std::size_t count, bool idiomsOnly, const std::string& what) {
    const auto lines = zintra::ReadTrimmedLines(ctx.commonDir + file);
    if (!lines) return;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < lines->size() && words.size() < count; i += idiomsOnly ? 2 : 1)
      if (!idiomsOnly || gbk::Width((*lines)[i]) == 8) words.push_back((*lines)[i]);
    const auto covered = std::count_if(words.begin(), words.end(), [&](const std::string& w) {
      return std::any_of(sentences.begin(), sentences.end(), [&](const std::string& s) { return s.find(w) != std::string::npos; });
    });
    r.Figure("Sentence.data", what, std::to_string(covered) + " of " + std::to_string(words.size()));
  };
  coverage("HanZiSelectedCiZu.data", 1000, false, "of the 1,000 most frequent selected phrases, in a sentence");
  coverage("Idiom.data", 300, true, "of the 300 most frequent idioms, in a sentence");
}

}  // namespace

Stage TextsStage() {
  return {"texts",
          [](const BuildContext& ctx) {
            auto in = UnihanInputs(ctx);
            in.push_back(PinyinProFile(ctx, "complete"));
            const std::string dist = ctx.NpmPackage("chinese-poetry") + "/dist/";
            for (const char* f : {"mengxue/sanzijing-new.json", "mengxue/qianziwen.json", "mengxue/dizigui.json",
                                  "mengxue/baijiaxing.json", "mengxue/tangshisanbaishou.json", "lunyu/lunyu.json",
                                  "shijing/shijing.json"})
              in.push_back(dist + f);
            in.push_back(ctx.NpmPackage("opencc-js") + "/package.json");
            in.push_back(ctx.repoDataDir + "/example_sentences.txt");
            // Read for the coverage figures only.
            in.push_back(ctx.commonDir + "HanZiSelectedCiZu.data");
            in.push_back(ctx.commonDir + "Idiom.data");
            in.push_back(DumpScript());
            return in;
          },
          {"Common/MainText.data", "Common/Sentence.data"},
          RunTexts};
}

}  // namespace databuild::lexical
