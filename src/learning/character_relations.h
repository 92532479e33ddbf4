#pragma once
// What the learning pane knows about one character, read from the reference lists in memory:
// its components and their stroke groups, its relation group, its basic words, its information
// line, and the lining up of a words text with its reading, cell by cell, for the relation page.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zintra {
class Annotator;
}

namespace zintra::learning {

struct CharacterForm {
  std::vector<std::string> components;  // each once, in record order
  std::vector<std::string> groups;      // the bracketed stroke groups, "1-3" or "4,5,6"
};
// The three-line record (character, components, stroke groups) of `c`; nothing without one.
std::optional<CharacterForm> FindForm(const std::vector<std::string>& formLines, const std::string& c);
// The stroke numbers of a group: "2-4" gives 2, 3, 4; "1,5" gives 1, 5. Malformed pieces are
// skipped.
std::vector<int> GroupStrokes(const std::string& group);

// Key and entry line pairs: the entry of the first pair under `key`, and every entry under it
// joined with "#" (a "#" goes in front of an entry only once the text is longer than two bytes).
std::string FirstEntry(const std::vector<std::string>& pairLines, const std::string& key);
std::string AllEntries(const std::vector<std::string>& pairLines, const std::string& key);

struct RelationGroup {
  std::string key;                   // empty when `c` belongs to no group
  std::vector<std::string> related;  // the other members, key and `c` left out
};
// The first group whose members hold `c`; else the group keyed by `c` itself. `distinct` gives
// the distinct characters of a members line.
using DistinctCharacters = std::function<std::vector<std::string>(const std::string&)>;
RelationGroup FindRelationGroup(const std::vector<std::string>& relationLines, const std::string& c,
                                const DistinctCharacters& distinct);

// "拼音:hǎo 部首:女 笔画:6\n近义:... 反义:...", or empty when `c` has no record.
std::string InformationLine(const std::vector<std::string>& recordLines, const std::string& c);

// The words text ("良好#好像") and the related-words text of the relation page: character
// lines and syllable lines, a "#" line between two words.
struct CellLines {
  std::vector<std::string> characters;
  std::vector<std::string> syllables;
};
// The two lists of a words text, or nothing when they do not line up.
std::optional<CellLines> LineUp(const Annotator& annotator, const std::string& words);
// The syllable lines of a reading: runs of blanks and ideographic spaces end a line, "#" stands
// on a line of its own.
std::vector<std::string> SyllableLines(const std::string& reading);

// The words of `c` for its relation page: its basic words, then the first basic word of each
// component not yet in the text.
std::string WordsText(const std::vector<std::string>& basicLines, const std::string& c,
                      const std::vector<std::string>& components);
// The first basic word of each related character in turn, joined with "#".
std::string RelatedWordsText(const std::vector<std::string>& basicLines, const std::vector<std::string>& related);

// The position (1-based) of `key` among the components of `t`; one past the last when absent.
int ComponentPosition(const std::vector<std::string>& formLines, const std::string& t, const std::string& key);

}  // namespace zintra::learning
