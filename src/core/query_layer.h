#pragma once
// Cutting pictures, movies and sounds out of the stores into ordinary files, and the small
// lookups that every feature shares. Each operation opens its store and closes it again, so
// the worker thread may use the layer while the user-interface thread does not.
#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/notices.h"
#include "core/path_table.h"

namespace zintra {

// The picture and movie stores, by the numbers that the features ask for.
enum class PictureSource : int {
  PinYin = 1,
  WeakGray = 2,
  PinYinBlack = 6,
  OnePartGreen = 11,
  EryPartForm = 12,
  WeakBlackNoGrid = 100,
  GreenNoGrid = 101,
  BlueNoGrid = 102,
  BookWeakBlack = 200,
  BookWeakGray = 201,
  Movie = 1000,
};

struct PhraseEntry {
  std::string reading;
  std::string explanation;
};

class QueryLayer {
 public:
  // The longest query (in UTF-8 bytes) that a blob or sound extraction accepts.
  static constexpr std::size_t kMaxQueryBytes = 200;

  explicit QueryLayer(const PathTable& paths) : paths_(paths) {}

  // The store behind a picture number, or an empty string for a number that has none.
  std::string StoreFor(int pictureSource) const;

  bool ExtractPicture(const std::string& key, const std::string& outputPath, int pictureSource);
  bool ExtractStrokeStepPicture(const std::string& key, const std::string& outputPath);
  // Always writes to the path table's gif file.
  bool ExtractCharacterAnimation(const std::string& key);
  // Writes each matching sound to the next of ten rotating names and remembers the last.
  bool ExtractSound(const std::string& key);
  std::string CurrentSoundFile() const;

  // The sound keys of the sounds that speak `word`, shortest first; "word(reading)" keeps
  // only the keys that hold the reading. Stops once more than `wordCount` keys are found.
  std::vector<std::string> FindSoundKeys(const std::string& word, int wordCount) const;

  PhraseEntry LookupPhrase(const std::string& phrase) const;
  int LevelOf(const std::string& character) const;
  // The characters at or below the level of `character`, one per line; also returned as a list.
  std::string CharactersUpToLevel(const std::string& character, std::vector<std::string>* list) const;

  // Appends a line and a line feed to the diagnostic log.
  void AppendLog(const std::string& line) const;

  const PathTable& paths() const { return paths_; }

  // Where a store that stops answering is reported (once, until it answers again).
  void SetNoticeSink(NoticeSink sink) { notices_ = std::move(sink); }

 private:
  // Every store operation ends in one of these: a store that cannot be opened or fails part
  // way is a problem for the learner to hear of, not only for the log.
  void StoreFailed(const std::string& store, const std::string& error) const;
  void StoreAnswered(const std::string& store) const;

  // Writes every row's blob (column `blobColumn`) of `store` keyed by `key` to the file that
  // `nextPath` names for each row.
  template <typename NextPath>
  bool ExtractBlobs(const std::string& store, const std::string& key, int blobColumn, NextPath&& nextPath);

  const PathTable& paths_;
  std::atomic<unsigned> soundCounter_{1};
  mutable std::mutex soundMutex_;
  std::string currentSound_;
  mutable std::mutex logMutex_;
  NoticeSink notices_;
  mutable std::mutex failingMutex_;
  mutable std::set<std::string> failing_;
};

// Every line of a text file, trimmed, appended to `list`; false when the file is missing.
// `skipEmpty` drops lines that are empty after trimming.
bool LoadLines(const std::string& path, std::vector<std::string>& list, bool skipEmpty = false);

// The recursive file lister: every file below `folder`. A filter shorter than two bytes admits
// every file; otherwise a path is admitted when the filter occurs in it after its first byte.
void ListFilesRecursively(const std::string& folder, const std::string& filter, std::vector<std::string>& out);

}  // namespace zintra
