#include "reading/catalogue_commands.h"

#include "core/gbk_text.h"
#include "core/query_layer.h"
#include "core/text_import.h"

namespace zintra {

std::optional<std::string> CatalogueCommands::ImportClipboard(const std::string& box, const std::string& clipboard) {
  const std::string text = gbk::Trim(clipboard);
  if (text.empty()) {
    Notice(kNoticeProblem, "剪贴板没有文本。", 3);
    return std::nullopt;
  }
  return Place(box, text);
}

std::optional<std::string> CatalogueCommands::ImportFile(const std::string& box, const std::string& path) {
  const ImportedText in = ImportTextFile(path);
  if (!in.ok) {
    Notice(kNoticeProblem, in.error, 5);
    return std::nullopt;
  }
  return Place(box, in.text);
}

std::optional<std::string> CatalogueCommands::Export(const std::string& box, const std::string& selection) {
  std::string text = gbk::Trim(selection);
  if (text.empty()) text = gbk::Trim(box);
  if (text.empty()) {
    Notice(kNoticeProblem, "没有文本可以复制！", 3);
    return std::nullopt;
  }
  Notice(kNoticeInfo, "已将文本复制到剪贴板。", 3);
  return text;
}

std::optional<std::string> CatalogueCommands::ExtractCharactersCommand(const std::string& box) {
  app_.currentCharacters = ExtractCharacters(lexicon_, box);
  if (app_.currentCharacters.empty()) return NothingFound("没有找到汉字。");
  return JoinLines(app_.currentCharacters);
}

std::optional<std::string> CatalogueCommands::ExtractPhrasesCommand(const std::string& box) {
  const std::string text = gbk::Trim(box);
  if (text.empty()) {
    Notice(kNoticeProblem, "请先导入文本！", 5);
    return std::nullopt;
  }
  const auto phrases = ExtractPhrases(lexicon_, text);
  if (phrases.empty()) return NothingFound("没有找到词组。");
  return JoinLines(phrases);
}

std::optional<std::string> CatalogueCommands::RandomPick(const std::string& box, std::int64_t seconds) {
  const std::string text = gbk::Trim(box);
  if (text.empty()) {
    Notice(kNoticeProblem, "请先导入文本", 5);
    return std::nullopt;
  }
  auto shuffled = ShuffleList(ExtractCharacters(lexicon_, text), seconds);
  if (shuffled.empty()) return NothingFound("没有找到汉字。");
  if (shuffled.size() > 30) shuffled.resize(30);
  return JoinLines(shuffled);
}

const std::vector<std::string>& CatalogueCommands::SentenceList() {
  if (!sentencesLoaded_) {
    LoadLines(app_.paths.sentences, sentences_);
    sentencesLoaded_ = true;
  }
  return sentences_;
}

std::optional<std::string> CatalogueCommands::Sentences(const std::string& box) {
  std::vector<std::string> phrases;
  const std::string out = SentencesForLines(box, SentenceList(), &phrases);
  if (phrases.empty()) {
    Notice(kNoticeProblem, "请先导入词组", 5);
    return std::nullopt;
  }
  for (const auto& p : phrases) app_.queries->AppendLog(p);
  if (gbk::Trim(out).empty()) return NothingFound("没有找到例句。");
  return out;
}

std::optional<std::string> CatalogueCommands::Shuffle(const std::string& box, std::int64_t seconds) {
  std::string shuffled = ShuffleLines(box, seconds);
  if (gbk::Trim(shuffled).empty()) return NothingFound("没有可以打乱的行。");
  return shuffled;
}

std::optional<std::string> CatalogueCommands::Save(const std::string& rawTitle, const std::string& box) {
  const std::string title = gbk::Trim(rawTitle);
  if (title.empty()) {
    Notice(kNoticeProblem, "请给文档添加标题！", 5);
    return std::nullopt;
  }
  const std::string content = UserRecords::CleanLibraryContent(box);
  if (content.empty()) {
    Notice(kNoticeProblem, "请给文档添加内容！", 5);
    return std::nullopt;
  }
  const std::string key = UserRecords::UserLibraryKey(title);
  if (!app_.records->SaveLibraryText(key, content)) return std::nullopt;
  return key;
}

std::optional<CatalogueCommands::PhraseJob> CatalogueCommands::PreparePhraseLists(const std::string& box, int source) {
  const std::string text = gbk::Trim(box);
  if (text.empty()) {
    Notice(kNoticeProblem, "没有任何汉字！", 3);
    return std::nullopt;
  }
  PhraseJob job;
  app_.currentCharacters = ExtractCharacters(lexicon_, text);
  job.characters = app_.currentCharacters;
  const std::string reference =
      ReferenceCharacter(job.characters, [&](const std::string& c) { return app_.queries->LevelOf(c); });
  // With no reference character the easy characters are those of level 0.
  app_.queries->CharactersUpToLevel(reference, &app_.syllabusList);
  job.easy = app_.syllabusList;
  job.source = source == 1 ? &app_.lists.selectedPhrases : &app_.lists.Phrases();
  job.choice = phraseCounts;
  return job;
}

void CatalogueCommands::RunPhraseJob(PhraseJob& job) const {
  const std::size_t n = job.characters.size();
  for (std::size_t i = 0; i < n; ++i) {
    ChoosePhrasesFor(job.characters[i], *job.source, job.easy, job.choice, job.chosen);
    app_.PostNotice(kNoticeInfo, "正在选词，进度:" + std::to_string((i + 1) * 100 / n) + "%", 1);
  }
}

}  // namespace zintra
