#pragma once
// Text in memory is UTF-8; every length or position that the program's rules compare is a
// count of GB18030 bytes (ASCII 1, a character of GBK 2, anything else 4). This module is the
// one place that knows that arithmetic.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zintra::gbk {

constexpr std::size_t npos = static_cast<std::size_t>(-1);

// Width of one code point in GB18030 bytes.
std::size_t CodePointWidth(char32_t cp);
// Width of a UTF-8 text in GB18030 bytes. Malformed bytes count 1 each.
std::size_t Width(std::string_view utf8);

// Decodes the code point starting at utf8[pos]; advances pos. Malformed input yields U+FFFD
// and advances one byte, so callers never loop forever.
char32_t NextCodePoint(std::string_view utf8, std::size_t& pos);
void AppendUtf8(std::string& out, char32_t cp);

// The text's characters, one UTF-8 string each.
std::vector<std::string> Characters(std::string_view utf8);

// Converts between a UTF-8 byte offset and a GB18030 byte offset. An offset inside a character
// is moved back to the start of that character.
std::size_t ToGbkOffset(std::string_view utf8, std::size_t utf8Offset);
std::size_t ToUtf8Offset(std::string_view utf8, std::size_t gbkOffset);

// Finds needle in haystack starting at GB18030 offset `from`; returns the GB18030 offset of the
// match or npos. A match never starts or ends inside a character.
std::size_t Find(std::string_view haystack, std::string_view needle, std::size_t from = 0);
bool Contains(std::string_view haystack, std::string_view needle);
// True when needle occurs at a GB18030 position greater than 0 (the program's common test
// "holds X after its first character").
bool ContainsAfterStart(std::string_view haystack, std::string_view needle);

// The first `count` GB18030 bytes (never cutting a character: a character that would straddle
// the limit is left out), and the text from GB18030 offset `from` on.
std::string Left(std::string_view utf8, std::size_t count);
std::string Mid(std::string_view utf8, std::size_t from, std::size_t count = npos);

// Removes white space (space, tab, CR, LF, VT, FF) from both ends; the ideographic space is
// content, as it was for byte-wise trimming of GBK text.
std::string Trim(std::string_view text);
std::string_view TrimView(std::string_view text);

// Replaces every occurrence of `from` by `to`.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// Splits on a separator; keeps empty pieces.
std::vector<std::string> Split(std::string_view text, std::string_view sep);

bool IsValidUtf8(std::string_view bytes);
bool IsAscii(std::string_view bytes);

// Conversion for files that are stored in GB18030 (a superset of GBK, so nothing is lost).
std::string ToGb18030(std::string_view utf8);
// Returns nullopt when the bytes are not valid GB18030.
std::optional<std::string> FromGb18030(std::string_view bytes);

}  // namespace zintra::gbk
