#include "core/reference_lists.h"

#include "core/gbk_text.h"
#include "core/query_layer.h"
#include "core/store.h"

namespace zintra {

void LoadPhraseDictionary(const std::string& storePath, std::vector<std::string>& phrases,
                          std::vector<std::string>& readings) {
  Store store = Store::Open(storePath, false);
  if (!store) return;
  store.ForEach("select * from tablename order by ilength desc, rowid asc", {}, [&](sqlite3_stmt* st) {
    if (sqlite3_column_count(st) < 2) return false;
    phrases.push_back(ColumnText(st, 0));
    readings.push_back(gbk::ReplaceAll(gbk::ReplaceAll(ColumnText(st, 1), "[", ""), "]", ""));
    return true;
  });
}

void ReferenceLists::LoadAtStart(const PathTable& p) {
  LoadPhraseDictionary(p.phraseStore, phrases, phraseReadings);
  LoadLines(p.characterInfo, characterRecords);
  LoadLines(p.basicPhrases, basicPhrases);
  LoadLines(p.selectedPhrases, selectedPhrases);
  LoadLines(p.forms, forms);
  LoadLines(p.relations, relations);
  LoadLines(p.punctuation, punctuation);
  LoadLines(p.pinyinConfuse, pinyinConfuse);
  LoadLines(p.movieCharacters, movieCharacters, /*skipEmpty=*/true);
}

void ReferenceLists::LoadPartNames(const PathTable& p) {
  partNames.clear();
  LoadLines(p.partNames, partNames);
}

void ReferenceLists::Clear() { *this = ReferenceLists{}; }

}  // namespace zintra
