#include "pupil_senses.h"

#include <algorithm>
#include <set>
#include <vector>

namespace databuild::lexical {
namespace {

std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The parts of a sense at the outer level: "; " inside brackets ("(e.g. this; that)") does not
// separate parts.
std::vector<std::string> Parts(const std::string& sense) {
  std::vector<std::string> parts;
  std::string current;
  int depth = 0;
  for (std::size_t i = 0; i < sense.size(); ++i) {
    const char c = sense[i];
    if (c == '(' || c == '[') ++depth;
    if ((c == ')' || c == ']') && depth > 0) --depth;
    if (c == ';' && depth == 0) {
      parts.push_back(current);
      current.clear();
      while (i + 1 < sense.size() && sense[i + 1] == ' ') ++i;
      continue;
    }
    current += c;
  }
  parts.push_back(current);
  return parts;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string w;
  for (char c : Lower(text)) {
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '.' || c == '\'') {
      w += c;
    } else if (!w.empty()) {
      words.push_back(w);
      w.clear();
    }
  }
  if (!w.empty()) words.push_back(w);
  return words;
}

// A bracket is a register label when it names one ("(Internet slang)", "(usually derog.)",
// "(vulgar, offensive)"). Words that also occur in plain glosses count only as the label's
// first word: "(taboo curse)" is a label, "to hide (a taboo subject)" is not. Colloquial
// ("coll.") senses stay: they are the everyday spoken words pupils hear (今儿 today, 估计 to
// reckon); the few of them that are unfit are caught by their words below.
bool IsRegisterLabel(const std::string& inside) {
  static const std::set<std::string> kAnywhere = {
      "slang",     "vulgar",     "vulgarism", "dialect",  "dialects",  "dialectal", "derog.",
      "derog",     "derogatory", "pejorative", "offensive", "insulting", "expletive", "obscene",
      "profanity", "cantonese", "despicable"};
  static const std::set<std::string> kFirstWord = {"taboo", "rude", "coarse", "sexual", "sex", "erotic"};
  const auto words = Words(inside);
  if (words.empty()) return false;
  if (kFirstWord.count(words.front())) return true;
  return std::any_of(words.begin(), words.end(), [](const std::string& w) { return kAnywhere.count(w) > 0; });
}

// Senses about sex or bodily matters, which cc-cedict often gives without a label ("menstruation"
// beside "(slang) period"), and labels written out in words ("Internet slang for ...").
bool UnfitWords(const std::string& part) {
  static const std::set<std::string> kWords = {
      "sex",      "sexy",      "lewd",       "testicle", "testicles", "scrotum",   "semen",
      "genital",  "genitals",  "dick",       "slut",     "whore",     "pubic",     "condom",
      "condoms",  "lust",      "horny",      "fetish",   "fetishism", "aphrodisiac", "libido",
      "rape",     "raped",     "adultery",   "adulterer", "adulteress"};
  static const char* const kStems[] = {
      "sexual", "penis",      "vagina",    "vulva",       "menstrua", "an affair", "prostitut",
      "brothel", "orgasm",    "porn",      "erotic",      "masturbat", "intercourse", "fuck",
      "cunt",   "ejaculat",   "make love", "sleep with",  "seduc",
      "internet slang", "slang for", "slang term"};
  const std::string lower = Lower(part);
  for (const char* stem : kStems)
    if (lower.find(stem) != std::string::npos) return true;
  const auto words = Words(part);
  return std::any_of(words.begin(), words.end(), [](const std::string& w) { return kWords.count(w) > 0; });
}

// Ethnic slurs, which cc-cedict gives as plain senses (鬼子 "Jap; Nip"); spelt with their capital,
// so that the verb "to nip" stays.
bool IsSlur(const std::string& part) {
  static const std::set<std::string> kSlurs = {"Jap", "Nip", "Chink", "Gook", "Negro", "Nigger", "Paki"};
  std::string w;
  for (std::size_t i = 0; i <= part.size(); ++i) {
    const char c = i < part.size() ? part[i] : ' ';
    if (std::isalpha(static_cast<unsigned char>(c))) {
      w += c;
      continue;
    }
    if (kSlurs.count(w)) return true;
    w.clear();
  }
  return false;
}

// Where in `part` a register label stands: none, at its head (before any word of its own), or
// after its words.
enum class LabelAt { None, Head, Inside };

LabelAt FindLabel(const std::string& part) {
  bool seenWords = false;
  for (std::size_t i = 0; i < part.size();) {
    const char c = part[i];
    if (c == '(') {
      int depth = 0;
      std::size_t j = i;
      for (; j < part.size(); ++j) {
        if (part[j] == '(') ++depth;
        if (part[j] == ')' && --depth == 0) break;
      }
      if (IsRegisterLabel(part.substr(i + 1, j - i - 1))) return seenWords ? LabelAt::Inside : LabelAt::Head;
      i = j + 1;
      continue;
    }
    if (c != ' ') {
      // "fig." and "lit." stand before labels without being the sense's words.
      const auto end = part.find(' ', i);
      const std::string word = Lower(part.substr(i, end == std::string::npos ? std::string::npos : end - i));
      if (word != "fig." && word != "lit.") seenWords = true;
      if (end == std::string::npos) break;
      i = end;
      continue;
    }
    ++i;
  }
  return LabelAt::None;
}

}  // namespace

std::string PupilSense(const std::string& sense) {
  std::string out;
  for (const auto& part : Parts(sense)) {
    // The parts of one sense say the same thing in other words: one of them unfit makes the
    // sense unfit.
    if (FindLabel(part) == LabelAt::Inside || UnfitWords(part) || IsSlur(part)) return {};
  }
  for (const auto& part : Parts(sense)) {
    // A label at the head of a part rules the rest of the sense.
    if (FindLabel(part) == LabelAt::Head) break;
    if (!part.empty()) out += (out.empty() ? "" : "; ") + part;
  }
  return out;
}

}  // namespace databuild::lexical
