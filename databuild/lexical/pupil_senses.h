#pragma once
// What of a cc-cedict sense a dictionary for pupils keeps: the parts that carry a register
// label (slang, vulgar, dialect, derogatory, taboo and the like) or speak of sex go, the rest
// of the sense stays.
#include <string>

namespace databuild::lexical {

// One sense (what cc-cedict writes between two "/"), its parts separated by "; ". A label at
// the head of the sense ("(dialect) rude; blunt") or after a part's words ("grand (dialect)")
// rules the whole sense, and so do words of sex and slurs in any part; a label at the head of
// a later part rules that part and the parts after it ("believer; (derog.) wrongdoer").
// Returns the parts that stay, joined by "; ", or an empty string when none does.
std::string PupilSense(const std::string& sense);

}  // namespace databuild::lexical
