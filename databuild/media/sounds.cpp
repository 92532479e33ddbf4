/*
 * Builds the HanZiMP3.data store of spoken readings. SoundEntries gathers each reading of each
 * level 1 to 7 character and each selected phrase's reading. It converts them to tone-digit pinyin
 * and keeps those whose syllable count matches the character count, each key once. SoundStage
 * synthesises and MP3-encodes the entries on several threads and adds one row per entry. It
 * reports counts, sizes and up to 20 left-out readings. The level store must already exist.
 */
#include "media/sounds.h"

#include <set>

#include "core/gbk_text.h"
#include "core/store.h"
#include "core/text_file.h"
#include "media/blob_store_writer.h"
#include "media/media_inputs.h"
#include "media/parallel.h"
#include "media/pinyin_tones.h"
#include "media/speech_encoder.h"

namespace databuild::media {
namespace {

// Level 1 of the table of standard characters: the grade bands 1 to 6 and the rest of level 1, 7.
std::set<std::string> LevelOneCharacters(const BuildContext& ctx) {
  const std::string path = LevelPath(ctx);
  // The level store comes from an earlier stage; without it the build stops with the path.
  if (!zintra::FileExists(path)) throw BuildError{"missing input " + path + " (built by an earlier stage)"};
  const zintra::Store store = zintra::Store::Open(path, false);
  std::set<std::string> out;
  // Levels 1 to 7 inclusive are kept. Each keyword is trimmed so surrounding spaces in the store
  // do not stop it matching a character.
  const bool ok = store.ForEach("SELECT strkeyword FROM tablename WHERE ilevel BETWEEN 1 AND 7", {}, [&](sqlite3_stmt* st) {
    out.insert(zintra::gbk::Trim(zintra::ColumnText(st, 0)));
    return true;
  });
  if (!ok) throw BuildError{"cannot read the levels of " + path + ": " + store.LastError()};
  return out;
}

}  // namespace

// E.g. "你好" with "nǐ hǎo" gives "你好(nǐ hǎo)". The key keeps the marked reading, not the digits.
std::string SoundKey(const std::string& word, const std::string& reading) { return word + "(" + reading + ")"; }
std::string LevelPath(const BuildContext& ctx) { return ctx.commonDir + "HanZiLevel.data"; }

std::vector<SoundEntry> SoundEntries(const BuildContext& ctx, std::vector<std::string>& leftOut) {
  const auto levelOne = LevelOneCharacters(ctx);
  std::vector<SoundEntry> out;
  std::set<std::string> keys;
  auto add = [&](const std::string& word, const std::string& reading) {
    const std::string digits = ReadingWithToneDigits(reading);
    const auto chars = zintra::gbk::Characters(word);
    // A failed conversion counts as 0 syllables, so one test rejects both failures. "你好" with "nǐ
    // hǎo" has 2 syllables for 2 characters and is kept. "nǐhǎo" fails as one syllable with two
    // tone marks.
    const std::size_t syllables = digits.empty() ? 0 : zintra::gbk::Split(digits, " ").size();
    if (digits.empty() || syllables != chars.size()) {
      leftOut.push_back(SoundKey(word, reading));
      return;
    }
    const std::string key = SoundKey(word, reading);
    // A repeated key, e.g. a one-character phrase with a reading its character already has, is
    // skipped; the first entry stays.
    if (keys.insert(key).second) out.push_back({key, word, static_cast<long long>(chars.size()), digits});
  };
  for (const auto& record : ReadCharacterInfo(ctx)) {
    // Characters outside levels 1 to 7 get no sound.
    if (!levelOne.count(record.character)) continue;
    for (const auto& reading : record.readings) add(record.character, reading);
  }
  const auto phrases = ReadSelectedPhrases(ctx);
  const auto readings = ReadPhraseReadings(ctx, std::set<std::string>(phrases.begin(), phrases.end()));
  for (const auto& phrase : phrases) {
    const auto it = readings.find(phrase);
    // A selected phrase missing from the phrase store is listed with a note instead of a key.
    if (it == readings.end()) {
      leftOut.push_back(phrase + " (no reading in the phrase store)");
      continue;
    }
    add(phrase, it->second);
  }
  return out;
}

Stage SoundStage() {
  Stage stage;
  stage.name = "sounds";
  stage.outputs = {"Common/HanZiMP3.data"};
  stage.inputs = [](const BuildContext& ctx) {
    return std::vector<std::string>{CharacterInfoPath(ctx), LevelPath(ctx), SelectedPhrasePath(ctx), PhraseStorePath(ctx)};
  };
  stage.run = [](const BuildContext& ctx) {
    std::vector<std::string> leftOut;
    const auto entries = SoundEntries(ctx, leftOut);
    StoreWriter writer(ctx.commonDir + "HanZiMP3.data", {"strkeyword text", "strhanzi text", "ihanzilen integer",
                                                          "strpinyin text", "strvoice text", "content blob"});
    long long words = 0;
    // The first function synthesises and encodes entry i on one of ctx.threads workers. The second
    // receives the index with its MP3 and adds that entry's row.
    ParallelInOrder<std::string>(
        ctx.threads, entries.size(),
        [&](std::size_t i) {
          const Speech speech = Synthesise(entries[i].tonePinyin);
          return EncodeMp3(speech.samples, speech.sampleRate);
        },
        [&](std::size_t i, std::string mp3) {
          const auto& e = entries[i];
          // Entries longer than one character are counted as phrase sounds for the report.
          if (e.length > 1) ++words;
          writer.Add({e.key, e.word, static_cast<std::int64_t>(e.length), e.tonePinyin, std::string(kSoundVoice), Blob{std::move(mp3)}});
        },
        64);
    writer.Finish();
    ctx.report->Figure("HanZiMP3.data", "sounds", std::to_string(writer.rows()));
    ctx.report->Figure("HanZiMP3.data", "sounds of phrases", std::to_string(words));
    ctx.report->Figure("HanZiMP3.data", "sound bytes", std::to_string(writer.contentBytes()));
    if (!leftOut.empty()) {
      std::string list;
      // Only the first 20 left-out readings are named; the count covers all of them.
      for (std::size_t i = 0; i < leftOut.size() && i < 20; ++i) list += leftOut[i] + " ";
      ctx.report->LeftOut("HanZiMP3.data", std::to_string(leftOut.size()) + " readings that cannot be spoken: " + list);
    }
  };
  return stage;
}

}  // namespace databuild::media
