#pragma once
// The stroke names as the character exercise compares them: the keypad codes that spell a
// stroke over the cells of the numeric keypad (7 8 9 / 4 5 6 / 1 2 3), and the match that lets
// a variant name stand for the expected one.
#include <string>

namespace zintra {

// The stroke name of a typed keypad code; empty for a code without a name.
std::string KeypadName(const std::string& code);
// The keypad code that answers a stroke name; empty for a name without a code.
std::string KeypadCode(const std::string& name);
// Whether `given` answers a stroke named `expected`: variant names of one shape are equal, and
// 捺 answers 点.
bool StrokeNamesMatch(const std::string& given, const std::string& expected);

}  // namespace zintra
