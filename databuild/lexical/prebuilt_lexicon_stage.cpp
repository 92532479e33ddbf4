// The prebuilt lexicon: the phrase dictionary, the character records, the punctuation and the
// ready trie in one file that the program maps at start instead of reading the stores.
#include "core/lexicon_file.h"
#include "lexical_stages.h"

namespace databuild::lexical {
namespace {

constexpr const char* kStores[] = {"HanZiCiZu.data", "HanZiInfo.data", "BiaoDianFuHao.data"};

zintra::PathTable ProgramPaths(const BuildContext& ctx) {
  // AppData/ lies in the program folder.
  std::string program = ctx.appDataDir;
  while (!program.empty() && program.back() == '/') program.pop_back();
  program = program.substr(0, program.find_last_of('/') + 1);
  zintra::PathTable paths = zintra::PathTable::For(program);
  // The stores are wherever this build writes them, whatever the folder is called.
  paths.phraseStore = ctx.commonDir + kStores[0];
  paths.characterInfo = ctx.commonDir + kStores[1];
  paths.punctuation = ctx.commonDir + kStores[2];
  paths.lexiconFile = ctx.commonDir + "Lexicon.bin";
  return paths;
}

void RunPrebuiltLexicon(const BuildContext& ctx) {
  const zintra::PathTable paths = ProgramPaths(ctx);
  const zintra::Lexicon lexicon = zintra::BuildLexiconFromStores(paths);
  if (lexicon.phraseCount() == 0 || lexicon.recordCount() == 0)
    throw BuildError{"the phrase store or the character records are empty"};
  if (!zintra::WriteLexiconFile(paths.lexiconFile, lexicon)) throw BuildError{"cannot write " + paths.lexiconFile};
  // What the program will find: a file it takes as current.
  if (zintra::OpenLexiconFile(paths).state != zintra::LexiconFileState::Ready)
    throw BuildError{paths.lexiconFile + " does not read back as current"};
  ctx.report->Figure("Lexicon.bin", "phrases", std::to_string(lexicon.phraseCount()));
  ctx.report->Figure("Lexicon.bin", "character records", std::to_string(lexicon.recordCount()));
  ctx.report->Figure("Lexicon.bin", "punctuation marks", std::to_string(lexicon.punctuation().size()));
  ctx.report->Figure("Lexicon.bin", "format version", std::to_string(zintra::Lexicon::kFormatVersion));
  ctx.report->Figure("Lexicon.bin", "bytes", std::to_string(lexicon.image().size()));
}

}  // namespace

Stage PrebuiltLexiconStage() {
  return {"prebuilt-lexicon",
          [](const BuildContext& ctx) {
            std::vector<std::string> in;
            for (const char* store : kStores) in.push_back(ctx.commonDir + store);
            return in;
          },
          {"Common/Lexicon.bin"},
          RunPrebuiltLexicon};
}

}  // namespace databuild::lexical
