#pragma once
// The catalogue's text commands as plain rules over the text box's content: import, export,
// characters, phrases, random pick, phrase lists, sentences, shuffle, save. The pane owns the
// widgets; it hands the box's text in and puts the result back.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/extraction.h"
#include "core/lexicon.h"
#include "core/zintra_app.h"

namespace zintra {

class CatalogueCommands {
 public:
  CatalogueCommands(CZintraApp& app, const Lexicon& lexicon) : app_(app), lexicon_(lexicon) {}

  bool appendMode = false;
  // Phrase counts of the combo boxes (two, three, four characters) and the picture size mark.
  PhraseChoice phraseCounts{{1, 1, 0}};
  int pictureSize = 2;

  // The new content of the box, or nullopt when the box stays as it is (a notice says why).
  std::optional<std::string> ImportClipboard(const std::string& box, const std::string& clipboard);
  std::optional<std::string> ImportFile(const std::string& box, const std::string& path);
  // The text to put on the clipboard, or nullopt.
  std::optional<std::string> Export(const std::string& box, const std::string& selection);
  std::optional<std::string> ExtractCharactersCommand(const std::string& box);
  std::optional<std::string> ExtractPhrasesCommand(const std::string& box);
  std::optional<std::string> RandomPick(const std::string& box, std::int64_t seconds);
  std::optional<std::string> Sentences(const std::string& box);
  std::optional<std::string> Shuffle(const std::string& box, std::int64_t seconds);
  // Saves the box under the title; returns the saved key for the tree's reveal.
  std::optional<std::string> Save(const std::string& title, const std::string& box);

  // Phrase lists: prepares the job on the user-interface thread (nullopt when refused); the
  // job runs on the worker, posting progress, and its result replaces the box afterwards.
  struct PhraseJob {
    std::vector<std::string> characters;
    std::vector<std::string> easy;
    const std::vector<std::string>* source = nullptr;
    PhraseChoice choice;
    std::vector<std::string> chosen;
  };
  std::optional<PhraseJob> PreparePhraseLists(const std::string& box, int source);
  void RunPhraseJob(PhraseJob& job) const;  // worker side
  static std::string PhraseJobResult(const PhraseJob& job) { return JoinLines(job.chosen); }

  // The sentence list (read on first use).
  const std::vector<std::string>& SentenceList();

 private:
  std::string Place(const std::string& box, const std::string& text) const {
    return appendMode ? box + "\n" + text : text;
  }
  void Notice(int kind, const std::string& text, int seconds) const { app_.PostNotice(kind, text, seconds); }
  // A command that finds nothing says so and leaves the box as it was.
  std::nullopt_t NothingFound(const std::string& what) const {
    Notice(kNoticeProblem, what, 3);
    return std::nullopt;
  }

  CZintraApp& app_;
  const Lexicon& lexicon_;
  std::vector<std::string> sentences_;
  bool sentencesLoaded_ = false;
};

}  // namespace zintra
