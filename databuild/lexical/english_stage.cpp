// The local English dictionary from WordNet: per word its senses by part of speech, with
// synonyms and examples.
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "core/gbk_text.h"
#include "core/text_file.h"
#include "english_entries.h"
#include "sources.h"
#include "lexical_stages.h"

namespace databuild::lexical {
namespace {

namespace gbk = zintra::gbk;

const char* const kWordNetDir = "/usr/share/wordnet";
const std::pair<const char*, const char*> kParts[] = {{"noun", "n."}, {"verb", "v."}, {"adj", "adj."}, {"adv", "adv."}};

// Words of the test profile: the ones the lookup's word forms are tried on, and one with an
// apostrophe.
const std::set<std::string> kTestWords = {"cat", "study", "make", "book", "water", "good", "go", "run", "o'clock", "geese", "goose"};

std::string ReadWordNet(const std::string& name) {
  const std::string path = std::string(kWordNetDir) + "/" + name;
  const auto bytes = zintra::ReadFileBytes(path);
  if (!bytes) throw BuildError{"WordNet file " + path + " is missing (install the Debian package wordnet-base)"};
  return *bytes;
}

void RunEnglish(const BuildContext& ctx) {
  auto& r = *ctx.report;
  const bool test = ctx.profile == Profile::Test;
  std::map<std::string, std::vector<std::string>> blocks;  // word -> one block per part of speech
  std::size_t senses = 0;
  for (const auto& [file, label] : kParts) {
    const std::string data = ReadWordNet(std::string("data.") + file);
    std::istringstream index(ReadWordNet(std::string("index.") + file));
    std::string line;
    while (std::getline(index, line)) {
      if (line.empty() || line[0] == ' ') continue;  // the licence header
      const IndexEntry e = ParseIndexLine(line);
      if (e.lemma.empty() || (test && !kTestWords.count(e.lemma))) continue;
      std::vector<Synset> synsets;
      for (const auto offset : e.offsets) {
        if (offset >= data.size()) continue;
        const auto end = data.find('\n', offset);
        synsets.push_back(ParseDataLine(data.substr(offset, end == std::string::npos ? std::string::npos : end - offset)));
      }
      if (synsets.empty()) continue;
      senses += synsets.size();
      blocks[e.lemma].push_back(FormatBlock(label, e.lemma, synsets));
    }
  }
  // Irregular forms (geese, went, better) point to their base word.
  std::map<std::string, std::string> irregular;
  for (const auto& [file, label] : kParts) {
    std::istringstream exc(ReadWordNet(std::string(file) + ".exc"));
    std::string line;
    while (std::getline(exc, line)) {
      std::istringstream in(line);
      std::string form, base;
      if (!(in >> form >> base) || blocks.count(form) || !blocks.count(base)) continue;
      if (test && !kTestWords.count(form)) continue;
      irregular.emplace(form, base);
    }
  }
  WriteStore(ctx, "EngBaseDict.data", "create table oxford7(keyword text, detailtxt text)", [&](const zintra::Store& s) {
    for (const auto& [word, list] : blocks)
      s.Run("insert into oxford7 values(?, ?)", {StoredForm(DisplayWord(word)), StoredForm(Join(list, "\\n"))});
    for (const auto& [form, base] : irregular)
      s.Run("insert into oxford7 values(?, ?)",
            {StoredForm(DisplayWord(form)),
             StoredForm("(" + DisplayWord(form) + ": see " + DisplayWord(base) + ")\\n" + Join(blocks[base], "\\n"))});
    s.Run("create index oxford7_keyword on oxford7(keyword)");
  });
  r.Figure("EngBaseDict.data", "words (WordNet 3.0 lemmas)", std::to_string(blocks.size()));
  r.Figure("EngBaseDict.data", "senses", std::to_string(senses));
  r.Figure("EngBaseDict.data", "irregular forms pointing to their word", std::to_string(irregular.size()));
  r.LeftOut("EngBaseDict.data", "pronunciations and Chinese translations: WordNet has neither");
}

}  // namespace

Stage EnglishStage() {
  return {"english",
          [](const BuildContext&) {
            std::vector<std::string> in;
            for (const auto& [file, label] : kParts)
              for (const char* kind : {"data.", "index."}) in.push_back(std::string(kWordNetDir) + "/" + kind + file);
            for (const auto& [file, label] : kParts) in.push_back(std::string(kWordNetDir) + "/" + file + ".exc");
            return in;
          },
          {"Common/EngBaseDict.data"},
          RunEnglish};
}

}  // namespace databuild::lexical
