#include "papers/paper_questions.h"

#include <algorithm>
#include <random>
#include <unordered_set>

#include "core/extraction.h"
#include "core/gbk_text.h"

namespace zintra::papers {
namespace {

const std::vector<std::string> kCommonCharacters = {"中", "国", "人", "好"};
const std::vector<std::string> kCommonSyllables = {"an", "bao", "bian"};

std::string Join(const std::vector<std::string>& pieces, const std::string& sep) {
  std::string out;
  for (std::size_t i = 0; i < pieces.size(); ++i) out += (i ? sep : "") + pieces[i];
  return out;
}

std::vector<std::string> Without(std::vector<std::string> list, const std::string& item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
  return list;
}

std::vector<std::string> Appended(std::vector<std::string> list, const std::vector<std::string>& more,
                                  std::size_t below) {
  if (list.size() < below) list.insert(list.end(), more.begin(), more.end());
  return list;
}

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Progress(int count) { return "正在生成第" + std::to_string(count) + "道试题"; }

const char* kFrontPrompt = R"~(请选择<font color="#008B8B"><strong>前</strong></font>半部分：)~";
const char* kBackPrompt = R"~(请选择<font color="#008B8B"><strong>后</strong></font>半部分：)~";

}  // namespace

const std::string& KindName(int kind) {
  static const std::string names[kKindCount + 1] = {"",       "拼音辨别", "外形相似", "发音相似", "近义词",
                                                    "反义词", "汉字构造", "词语搭配", "选词填空", "附加题"};
  static const std::string none;
  return kind >= 1 && kind <= kKindCount ? names[kind] : none;
}

std::string Question::OptionText(int position) const {
  return Join(options[static_cast<std::size_t>(position - 1)], form == OptionForm::Components ? "," : "");
}

int PaperRandom::Draw(std::int64_t square) const {
  std::minstd_rand rng(static_cast<std::minstd_rand::result_type>(now_() + square));
  return static_cast<int>(rng() % 0x7fff);
}

QuestionGenerator::QuestionGenerator(const PaperSources& sources, const PaperRandom& random, EmitQuestion emit, Notice notice)
    : src_(sources), random_(random), emit_(std::move(emit)), notice_(std::move(notice)) {}

std::vector<std::string> QuestionGenerator::Syllables(const std::string& word) const {
  std::vector<std::string> s = src_.syllablesOf ? src_.syllablesOf(word) : std::vector<std::string>{};
  s.resize(gbk::Characters(word).size());
  return s;
}

std::string QuestionGenerator::PickWord(const std::string& c, const std::string& reading, int characters,
                                        std::int64_t seed) const {
  auto it = src_.wordsByCharacter.find(c);
  if (it == src_.wordsByCharacter.end()) return {};
  std::vector<std::size_t> fit;
  for (std::size_t i : it->second) {
    const std::string& w = src_.words[i];
    const std::size_t width = gbk::Width(w);
    if (characters == 0 ? width > 9 : width != static_cast<std::size_t>(2 * characters)) continue;
    if (!reading.empty()) {
      // The reading must be the one the character has in this word, not merely somewhere in
      // its pinyin: the shown word hides exactly that syllable.
      const auto chars = gbk::Characters(w);
      const auto syllables = Syllables(w);
      bool read = false;
      for (std::size_t k = 0; k < chars.size(); ++k) read = read || (chars[k] == c && syllables[k] == reading);
      if (!read) continue;
    }
    fit.push_back(i);
  }
  if (fit.empty()) return {};
  return src_.words[fit[static_cast<std::size_t>(random_.Draw(seed * seed)) % fit.size()]];
}

bool QuestionGenerator::Step(int noticeSeconds) {
  if (notice_) notice_(3, Progress(count_), noticeSeconds);
  if (cancel_->load()) {
    if (end_ == GenerationEnd::Done && notice_) notice_(1, "已经取消生成试题。", 5);
    end_ = GenerationEnd::Cancelled;
  }
  return end_ == GenerationEnd::Done;
}

bool QuestionGenerator::Emit(Question& q) {
  if (count_ >= settings_->limit) {
    if (notice_) notice_(1, "生成的试题已经太多。", 5);
    end_ = GenerationEnd::Limit;
    return false;
  }
  emit_(count_, q);
  keyWords_.insert(q.keyWord);
  ++count_;
  return true;
}

// Places the correct option at a drawn position and the distractors around it: position k
// takes entry k-1 of the list. An entry that is missing, empty, the correct answer again or a
// repeat gives way to the next unused entry of the list and then of the fallback; a question
// that still lacks a distinct option is left out and counted, never shown broken. Options are
// given as texts, pieces joined by ",".
bool QuestionGenerator::Offer(Question q, const std::vector<std::string>& distractors,
                              const std::vector<std::string>& fallback) {
  q.correct = random_.Position(static_cast<std::int64_t>(count_) * count_);
  const std::string correct = Join(q.options[0], ",");
  std::vector<std::string> spare = distractors;
  spare.insert(spare.end(), fallback.begin(), fallback.end());
  std::unordered_set<std::string> used = {correct};
  std::array<std::string, 4> chosen;
  chosen[static_cast<std::size_t>(q.correct - 1)] = correct;
  for (int k = 1; k <= 4; ++k) {
    if (k == q.correct) continue;
    std::string pick;
    if (static_cast<std::size_t>(k - 1) < distractors.size()) pick = distractors[static_cast<std::size_t>(k - 1)];
    if (pick.empty() || used.count(pick)) {
      pick.clear();
      for (const auto& s : spare)
        if (!s.empty() && !used.count(s)) {
          pick = s;
          break;
        }
    }
    if (pick.empty()) {
      ++leftOut_;
      return true;
    }
    used.insert(pick);
    chosen[static_cast<std::size_t>(k - 1)] = pick;
  }
  for (int k = 0; k < 4; ++k) {
    q.options[k] = gbk::Split(chosen[k], ",");
    if (q.form == OptionForm::Characters) q.options[k] = gbk::Characters(chosen[k]);
    if (q.form == OptionForm::Halves) {
      q.options[k] = gbk::Characters(chosen[k]);
      q.syllables[k] = Syllables(chosen[k]);
    }
  }
  return Emit(q);
}

void QuestionGenerator::ShowWord(Question& q, const std::string& word, const std::string& c,
                                 ShownCell::Hidden hidden) const {
  const auto chars = gbk::Characters(word);
  const auto syllables = Syllables(word);
  q.keyWord = word;
  for (std::size_t k = 0; k < chars.size(); ++k) {
    ShownCell cell{syllables[k], chars[k], ShownCell::Hidden::None};
    if (hidden == ShownCell::Hidden::Pinyin && syllables[k] == c) cell.hidden = hidden;
    if (hidden == ShownCell::Hidden::Character && chars[k] == c) cell.hidden = hidden;
    q.shown.push_back(cell);
  }
}

bool QuestionGenerator::Kind1() {
  for (const auto& c : *characters_) {
    const auto* info = src_.Info(c);
    if (!info) continue;
    for (const auto& reading : info->readings) {
      const std::string word = PickWord(c, reading, 0, count_);
      if (!word.empty()) {
        Question q;
        q.kind = 1;
        q.prompt = "请给汉字选择对应的拼音：";
        q.form = OptionForm::Pinyin;
        ShowWord(q, word, reading, ShownCell::Hidden::Pinyin);
        q.options[0] = {reading};
        auto list = Without(PaperSources::Entry(src_.pinyinConfuse, reading), reading);
        if (!Offer(q, Appended(list, kCommonSyllables, 3), kCommonSyllables)) return false;
      }
      if (!Step(3)) return false;
    }
  }
  return true;
}

bool QuestionGenerator::Kind2() {
  for (const auto& c : *characters_) {
    const auto similar = Without(PaperSources::Entry(src_.similarShape, c), c);
    const std::string word = similar.empty() ? std::string() : PickWord(c, "", 0, count_);
    if (!word.empty()) {
      Question q;
      q.kind = 2;
      q.prompt = "请选择最恰当的汉字：";
      ShowWord(q, word, c, ShownCell::Hidden::Character);
      q.options[0] = {c};
      if (!Offer(q, Appended(similar, kCommonCharacters, 1000), {})) return false;
    }
    if (!Step(5)) return false;
  }
  return true;
}

bool QuestionGenerator::Kind3() {
  for (const auto& c : *characters_) {
    const auto* info = src_.Info(c);
    if (!info) continue;
    for (const auto& reading : info->readings) {
      const auto& same = PaperSources::Entry(src_.samePronunciation, reading);
      const bool holds = std::find(same.begin(), same.end(), c) != same.end();
      const std::string word = holds ? PickWord(c, reading, 4, count_) : std::string();
      if (!word.empty()) {
        Question q;
        q.kind = 3;
        q.prompt = "请选择最恰当的汉字：";
        ShowWord(q, word, c, ShownCell::Hidden::Character);
        q.options[0] = {c};
        if (!Offer(q, Appended(Without(same, c), kCommonCharacters, 4), kCommonCharacters)) return false;
      }
      if (!Step(3)) return false;
    }
  }
  return true;
}

bool QuestionGenerator::Relations(int kind) {
  const char* word = kind == 4 ? "近义词" : "反义词";
  for (const auto& c : *characters_) {
    const auto* info = src_.Info(c);
    if (!info) continue;
    for (const auto& entry : kind == 4 ? info->synonyms : info->antonyms) {
      Question q;
      q.kind = kind;
      q.prompt = std::string(R"~(请选择汉字的<font color="#008B8B"><strong>)~") + word + "</strong></font>：";
      q.pinyinRow = false;
      q.shown.push_back({"", c, ShownCell::Hidden::None});
      q.keyWord = entry;
      q.options[0] = {entry};
      const auto similar = Without(PaperSources::Entry(src_.similarShape, entry), entry);
      if (!Offer(q, Appended(similar, kCommonCharacters, 4), Without(kCommonCharacters, c))) return false;
      if (!Step(3)) return false;
    }
  }
  return true;
}

bool QuestionGenerator::Kind6() {
  for (const auto& c : *characters_) {
    const auto& parts = PaperSources::Entry(src_.components, c);
    const bool drawable = std::any_of(parts.begin(), parts.end(),
                                      [&](const std::string& p) { return src_.movieCharacters.count(p) != 0; });
    if (parts.size() < 2 || !drawable) continue;
    const std::string word = PickWord(c, "", 0, count_);
    if (word.empty()) continue;
    Question q;
    q.kind = 6;
    q.prompt = "请选择汉字正确的组成部分：";
    q.form = OptionForm::Components;
    ShowWord(q, word, c, ShownCell::Hidden::Character);
    q.options[0] = parts;
    // Wrong option k swaps every component with more than three look-alikes for look-alike k-1;
    // the further look-alikes stand by for an option that would repeat another.
    std::size_t longest = 0;
    for (const auto& p : parts) longest = std::max(longest, Without(PaperSources::Entry(src_.similarShape, p), p).size());
    std::vector<std::string> variants;
    for (std::size_t j = 0; j < std::max<std::size_t>(longest, 4); ++j) {
      std::vector<std::string> v;
      for (const auto& p : parts) {
        const auto similar = Without(PaperSources::Entry(src_.similarShape, p), p);
        v.push_back(similar.size() > 3 && j < similar.size() ? similar[j] : p);
      }
      variants.push_back(Join(v, ","));
    }
    for (int k = 0; k < 4; ++k) q.reversed[k] = random_.Coin(k == 0 ? 1 : k == 3 ? 16 : 9) == 1;
    if (!Offer(q, variants, {})) return false;
    if (!Step(3)) return false;
  }
  return true;
}

std::vector<std::string> QuestionGenerator::WorkingList(const std::vector<std::string>& pool, int cap,
                                                        bool skipKeyWords,
                                                        const std::function<bool(const std::string&)>& admit) const {
  const auto& byCharacter = &pool == &src_.sayings ? src_.sayingsByCharacter : src_.idiomsByCharacter;
  std::vector<std::string> list;
  std::unordered_set<std::string> inList;
  for (const auto& c : *characters_) {
    auto it = byCharacter.find(c);
    if (it == byCharacter.end()) continue;
    std::vector<std::string> matching;
    for (std::size_t i : it->second) {
      const std::string& item = pool[i];
      if (skipKeyWords && keyWords_.count(item)) continue;
      if (admit && !admit(item)) continue;
      matching.push_back(item);
    }
    if (matching.empty()) continue;
    matching = ShuffleList(matching, random_.Now());
    for (std::size_t i = 0; i < matching.size() && i < static_cast<std::size_t>(cap); ++i)
      if (inList.insert(matching[i]).second) list.push_back(matching[i]);
  }
  return list;
}

// Pool entry p + k for position k while p <= 6, else p - 6 + k; then the entries beyond.
std::vector<std::string> QuestionGenerator::PoolDistractors(
    const std::vector<std::string>& pool, std::size_t p, const std::function<std::string(const std::string&)>& half) const {
  std::vector<std::string> out;
  const std::size_t base = p <= 6 ? p : p - 6;
  for (std::size_t k = 1; k <= 4 + 8; ++k) {
    const std::size_t i = base + k;
    out.push_back(i < pool.size() ? half(pool[i]) : (pool.empty() ? std::string() : half(pool[i % pool.size()])));
  }
  return out;
}

bool QuestionGenerator::HalvesQuestion(const std::string& whole, const std::string& front, const std::string& back,
                                       bool sayings, const std::vector<std::string>& frontCandidates,
                                       const std::vector<std::string>& backCandidates) {
  Question q;
  q.kind = 7;
  q.pass = sayings ? 0 : 1;
  q.sizeDivisor = sayings ? 14 : 12;
  q.form = OptionForm::Halves;
  q.keyWord = whole;
  const bool frontAsked = random_.Coin(static_cast<std::int64_t>(count_) * count_) == 0;
  q.prompt = frontAsked ? kFrontPrompt : kBackPrompt;
  const std::string& known = frontAsked ? back : front;
  const auto chars = gbk::Characters(known);
  const auto syllables = Syllables(known);
  if (frontAsked) q.shown.push_back({"", "", ShownCell::Hidden::Both});
  for (std::size_t k = 0; k < chars.size(); ++k) q.shown.push_back({syllables[k], chars[k], ShownCell::Hidden::None});
  if (!frontAsked) q.shown.push_back({"", "", ShownCell::Hidden::Both});
  q.options[0] = {frontAsked ? front : back};
  const auto& candidates = frontAsked ? frontCandidates : backCandidates;
  std::vector<std::string> first(candidates.begin(), candidates.begin() + std::min<std::size_t>(4, candidates.size()));
  return Offer(q, first, candidates);
}

bool QuestionGenerator::Kind7(bool sayings) {
  const auto& pool = sayings ? src_.sayings : src_.idioms;
  if (sayings && pool.size() < 10) return true;
  const auto list = WorkingList(pool, cap_, false, {});
  for (const auto& item : list) {
    std::string front, back;
    std::vector<std::string> fronts, backs;
    if (sayings) {
      const std::size_t comma = item.find("，");
      front = item.substr(0, comma);
      back = item.substr(comma + std::string("，").size());
      const std::size_t p = src_.sayingIndex.at(item);
      fronts = PoolDistractors(pool, p, [](const std::string& s) { return s.substr(0, s.find("，")); });
      backs = PoolDistractors(pool, p, [](const std::string& s) { return s.substr(s.find("，") + std::string("，").size()); });
    } else {
      const auto chars = gbk::Characters(item);
      front = chars[0] + chars[1];
      back = chars[2] + chars[3];
      // Halves of other idioms from a random start, upward and then downward, never holding
      // the correct half.
      const std::size_t start = static_cast<std::size_t>(random_.Draw(static_cast<std::int64_t>(count_) * count_)) %
                                pool.size();
      for (int asked = 0; asked < 2; ++asked) {
        const std::string& correctHalf = asked == 0 ? front : back;
        auto& out = asked == 0 ? fronts : backs;
        std::unordered_set<std::string> seen;
        auto take = [&](std::size_t i) {
          const auto cs = gbk::Characters(pool[i]);
          const std::string h = asked == 0 ? cs[0] + cs[1] : cs[2] + cs[3];
          if (!Holds(pool[i], correctHalf) && seen.insert(h).second) out.push_back(h);
        };
        for (std::size_t i = start; i < pool.size() && out.size() < 8; ++i) take(i);
        for (std::size_t i = start; i-- > 0 && out.size() < 8;) take(i);
      }
    }
    if (!HalvesQuestion(item, front, back, sayings, fronts, backs)) return false;
    if (!Step(3)) return false;
  }
  return true;
}

bool QuestionGenerator::Kind8(bool sentences) {
  const auto& pool = src_.idioms;
  const auto list = WorkingList(pool, cap_, true, [&](const std::string& idiom) {
    return sentences || src_.explainedIdioms.count(idiom) != 0;
  });
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string& idiom = list[i];
    Question q;
    q.kind = 8;
    q.pass = sentences ? 0 : 1;
    q.sizeDivisor = 13;
    q.form = OptionForm::Halves;
    q.prompt = sentences ? "请选择最恰当的成语填空：" : "请选择与解释相符的成语：";
    q.keyWord = idiom;
    q.pinyinRow = false;
    if (sentences) {
      std::vector<const std::string*> found;
      for (const auto& s : src_.sentences)
        if (Holds(s, idiom)) found.push_back(&s);
      if (found.empty()) continue;
      const std::string& s =
          *found[static_cast<std::size_t>(random_.Draw(static_cast<std::int64_t>(i) * static_cast<std::int64_t>(i))) %
                 found.size()];
      q.questionLine = gbk::ReplaceAll(s, idiom, R"~(<font color="#006400">(????)</font>)~");
      q.answerLine = gbk::ReplaceAll(s, idiom, R"~(<font color="#006400"><strong>)~" + idiom + "</strong></font>");
      q.readAloud = gbk::ReplaceAll(s, idiom, "。");
    } else {
      // An explanation that quotes its idiom would give the answer away.
      const std::string explanation = gbk::ReplaceAll(src_.explain ? src_.explain(idiom) : std::string(), idiom, "????");
      if (gbk::Trim(explanation).empty()) continue;
      q.questionLine = R"~(<font color="#006400">????</font>:)~" + explanation;
      q.answerLine = R"~(<font color="#006400"><strong>)~" + idiom + "</strong></font>:" + explanation;
      q.readAloud = explanation;
    }
    q.options[0] = {idiom};
    const std::size_t p = src_.idiomIndex.at(idiom);
    if (!Offer(q, PoolDistractors(pool, p, [](const std::string& s) { return s; }), {})) return false;
    if (!Step(3)) return false;
  }
  return true;
}

GenerationEnd QuestionGenerator::Run(const std::vector<std::string>& testCharacters,
                                     const GenerationSettings& settings, const std::atomic<bool>& cancel) {
  characters_ = &testCharacters;
  settings_ = &settings;
  cancel_ = &cancel;
  end_ = GenerationEnd::Done;
  int on = 0;
  for (int k = 1; k <= 8; ++k) on += settings.switches[k];
  // A kind asked alone may draw more items per character.
  auto cap = [&](int kind) { return on == 1 && settings.switches[kind] && !settings.switches[9] ? 50 : 5; };
  const std::vector<std::function<bool()>> kinds = {
      [&] { return Kind1(); },
      [&] { return Kind2(); },
      [&] { return Kind3(); },
      [&] { return Relations(4); },
      [&] { return Relations(5); },
      [&] { return Kind6(); },
      [&] { cap_ = cap(7); return Kind7(true) && Kind7(false); },
      [&] { cap_ = cap(8); return Kind8(true) && Kind8(false); },
  };
  for (int k = 1; k <= 8 && end_ == GenerationEnd::Done; ++k) {
    if (!settings.switches[k]) continue;
    kinds[static_cast<std::size_t>(k - 1)]();
    if (end_ == GenerationEnd::Done && cancel.load()) {
      if (notice_) notice_(1, "已经取消生成试题。", 5);
      end_ = GenerationEnd::Cancelled;
    }
  }
  return end_;
}

}  // namespace zintra::papers
