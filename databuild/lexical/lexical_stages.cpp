#include "lexical_stages.h"

#include "stages.h"

namespace databuild {

std::vector<Stage> LexicalStages() {
  return {lexical::CharactersStage(), lexical::PhrasesStage(), lexical::IdiomsStage(),
          lexical::TextsStage(),      lexical::EnglishStage(), lexical::LicencesStage()};
}

}  // namespace databuild
