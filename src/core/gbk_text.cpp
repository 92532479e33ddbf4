/*
 * Implements the UTF-8 walking and GB18030 width arithmetic declared in the header, plus GB18030
 * conversion through iconv. TwoByteTable asks an Iconv converter once, lazily, which BMP code
 * points GB18030 writes in two bytes, and CodePointWidth answers from it. Width, the offset
 * conversions, Find, Left and Mid all step through the text with NextCodePoint and add widths per
 * character, so a malformed byte counts the same everywhere. ToGb18030 and FromGb18030 each keep
 * one static converter behind its own mutex, since a descriptor carries state between calls.
 */
#include "core/gbk_text.h"

#include <iconv.h>

#include <array>
#include <bitset>
#include <cerrno>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace zintra::gbk {
namespace {

class Iconv {
 public:
  // iconv_open reports failure as (iconv_t)-1, not null; throwing here means every Iconv holds a
  // usable descriptor.
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv: no GB18030 support");
  }
  ~Iconv() { iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // Converts the whole input; returns false on an invalid or incomplete sequence.
  bool Convert(std::string_view in, std::string& out) {
    // Resetting first keeps shift state left by an earlier, possibly failed, call out of this one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    out.clear();
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    std::array<char, 4096> buf;
    // E2BIG only means the buffer filled, so its bytes are appended and the loop goes on; any
    // other error returns false with partial output left in out.
    while (srcLeft > 0) {
      char* dst = buf.data();
      std::size_t dstLeft = buf.size();
      std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buf.data(), buf.size() - dstLeft);
      if (r == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
    }
    char* dst = buf.data();
    std::size_t dstLeft = buf.size();
    iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
    out.append(buf.data(), buf.size() - dstLeft);
    return true;
  }

 private:
  iconv_t cd_;
};

// Which BMP code points GB18030 writes in two bytes. Built once from the converter itself so
// that it agrees with the files we write: the whole BMP in one conversion, then the output read
// back sequence by sequence (a four-byte sequence has a digit 0x30-0x39 as its second byte).
const std::bitset<0x10000>& TwoByteTable() {
  static const std::bitset<0x10000> table = [] {
    std::bitset<0x10000> t;
    Iconv conv("GB18030", "UTF-32LE");
    std::string in, out;
    auto encode = [&](char32_t from, char32_t to) {
      in.clear();
      for (char32_t cp = from; cp < to; ++cp)
        for (int b = 0; b < 4; ++b) in += static_cast<char>((cp >> (8 * b)) & 0xFF);
    };
    // A block of 256 in one conversion; a block holding a character the converter refuses
    // (a few noncharacters) is done one by one.
    for (char32_t block = 0x80; block < 0x10000; block += (block == 0x80 ? 0x80 : 0x100)) {
      // ASCII never needs the table, so the first block is only 0x80 to 0xFF and later blocks are
      // 256 wide; surrogates are skipped, so their bits stay clear and they count 4.
      const char32_t end = block == 0x80 ? 0x100 : block + 0x100;
      if (block >= 0xD800 && block < 0xE000) continue;
      encode(block, end);
      if (conv.Convert(in, out)) {
        std::size_t pos = 0;
        for (char32_t cp = block; cp < end && pos < out.size(); ++cp) {
          const auto second = pos + 1 < out.size() ? static_cast<unsigned char>(out[pos + 1]) : 0;
          if (static_cast<unsigned char>(out[pos]) < 0x80) {
            ++pos;
          } else if (second >= 0x30 && second <= 0x39) {
            pos += 4;
          } else {
            t.set(cp);
            pos += 2;
          }
        }
        continue;
      }
      // Marks a code point only when it converts alone to exactly two bytes; refused ones stay
      // clear and count 4.
      for (char32_t cp = block; cp < end; ++cp) {
        encode(cp, cp + 1);
        if (conv.Convert(in, out) && out.size() == 2) t.set(cp);
      }
    }
    return t;
  }();
  return table;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

std::size_t CodePointWidth(char32_t cp) {
  if (cp < 0x80) return 1;
  if (cp < 0x10000 && TwoByteTable().test(cp)) return 2;
  return 4;
}

// pos must be below s.size(). A sequence is accepted only with a valid lead byte and all its
// continuation bytes, and not when overlong, a surrogate or above 0x10FFFF; otherwise exactly one
// byte is consumed: E4 BD then z yields U+FFFD for E4, U+FFFD for the lone BD, then z.
char32_t NextCodePoint(std::string_view s, std::size_t& pos) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  auto cont = [&](std::size_t i) {
    return pos + i < s.size() && (static_cast<unsigned char>(s[pos + i]) & 0xC0) == 0x80;
  };
  auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[pos + i]) & 0x3F); };
  if (b0 < 0x80) { ++pos; return b0; }
  if (b0 >= 0xC2 && b0 < 0xE0 && cont(1)) {
    char32_t cp = ((b0 & 0x1F) << 6) | byte(1);
    pos += 2;
    return cp;
  }
  if (b0 >= 0xE0 && b0 < 0xF0 && cont(1) && cont(2)) {
    char32_t cp = ((b0 & 0x0F) << 12) | (byte(1) << 6) | byte(2);
    if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) { pos += 3; return cp; }
  }
  if (b0 >= 0xF0 && b0 < 0xF5 && cont(1) && cont(2) && cont(3)) {
    char32_t cp = ((b0 & 0x07) << 18) | (byte(1) << 12) | (byte(2) << 6) | byte(3);
    if (cp >= 0x10000 && cp <= 0x10FFFF) { pos += 4; return cp; }
  }
  ++pos;
  return 0xFFFD;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// U+FFFD after a one-byte step from a byte of 0x80 or more is a malformed byte and counts 1; a
// U+FFFD really encoded in the text takes three bytes and gets its normal width.
std::size_t Width(std::string_view s) {
  std::size_t width = 0;
  for (std::size_t pos = 0; pos < s.size();) {
    const std::size_t start = pos;
    const char32_t cp = NextCodePoint(s, pos);
    width += (cp == 0xFFFD && pos - start == 1 && static_cast<unsigned char>(s[start]) >= 0x80) ? 1 : CodePointWidth(cp);
  }
  return width;
}

std::vector<std::string> Characters(std::string_view s) {
  std::vector<std::string> out;
  for (std::size_t pos = 0; pos < s.size();) {
    const std::size_t start = pos;
    NextCodePoint(s, pos);
    out.emplace_back(s.substr(start, pos - start));
  }
  return out;
}

// Widths come from Width, so malformed bytes count 1 here too. In a好b你, UTF-8 offset 2 lies inside
// 好 (bytes 1 to 3); the walk stops when pos reaches 4 and returns 1.
std::size_t ToGbkOffset(std::string_view s, std::size_t utf8Offset) {
  if (utf8Offset >= s.size()) return Width(s);
  std::size_t gbk = 0;
  for (std::size_t pos = 0; pos < s.size();) {
    const std::size_t start = pos;
    NextCodePoint(s, pos);
    if (pos > utf8Offset) return gbk;
    gbk += Width(s.substr(start, pos - start));
  }
  return gbk;
}

// In a好b你, GB18030 offset 2 falls in 好, which covers 1 and 2, so the running total passes 2 at 好
// and its start, 1, is returned.
std::size_t ToUtf8Offset(std::string_view s, std::size_t gbkOffset) {
  std::size_t gbk = 0;
  for (std::size_t pos = 0; pos < s.size();) {
    const std::size_t start = pos;
    NextCodePoint(s, pos);
    gbk += Width(s.substr(start, pos - start));
    if (gbk > gbkOffset) return start;
  }
  return s.size();
}

std::size_t Find(std::string_view haystack, std::string_view needle, std::size_t from) {
  // Searching 们 in 我们的学生们 from 3: 3 snaps back to the first 们 at 2, which is below 3, so the
  // search starts at 的 and returns the second 们 at 10.
  std::size_t start = ToUtf8Offset(haystack, from);
  // A start inside a character begins the search at the next one.
  if (start < haystack.size() && ToGbkOffset(haystack, start) < from) NextCodePoint(haystack, start);
  // UTF-8 is self-synchronising: a match of valid UTF-8 always begins and ends on character
  // boundaries, so a plain byte search is exact.
  const std::size_t at = haystack.find(needle, start);
  if (at == std::string_view::npos) return npos;
  return ToGbkOffset(haystack, at);
}

bool Contains(std::string_view haystack, std::string_view needle) {
  return haystack.find(needle) != std::string_view::npos;
}

bool ContainsAfterStart(std::string_view haystack, std::string_view needle) {
  const std::size_t at = Find(haystack, needle, 0);
  return at != npos && at > 0;
}

std::string Left(std::string_view s, std::size_t count) {
  std::size_t gbk = 0;
  for (std::size_t pos = 0; pos < s.size();) {
    const std::size_t start = pos;
    NextCodePoint(s, pos);
    gbk += Width(s.substr(start, pos - start));
    if (gbk > count) return std::string(s.substr(0, start));
  }
  return std::string(s);
}

// Unlike Find, an offset inside a character keeps that character: Mid(a你好, 2) gives 你好. A from
// past the end gives an empty string.
std::string Mid(std::string_view s, std::size_t from, std::size_t count) {
  const std::size_t start = ToUtf8Offset(s, from);
  std::string_view rest = s.substr(std::min(start, s.size()));
  return count == npos ? std::string(rest) : Left(rest, count);
}

// Every byte of a multi-byte UTF-8 character is 0x80 or above, so stripping ASCII white-space
// bytes never cuts a character.
std::string_view TrimView(std::string_view t) {
  std::size_t b = 0, e = t.size();
  while (b < e && IsSpace(t[b])) ++b;
  while (e > b && IsSpace(t[e - 1])) --e;
  return t.substr(b, e - b);
}

std::string Trim(std::string_view t) { return std::string(TrimView(t)); }

// An empty pattern would match at one place forever, so the text comes back unchanged; matches go
// left to right without overlap, so aaa with aa to b gives ba.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (std::size_t at; (at = text.find(from, pos)) != std::string_view::npos; pos = at + from.size()) {
    out.append(text.substr(pos, at - pos));
    out.append(to);
  }
  out.append(text.substr(pos));
  return out;
}

// A text ending in sep gives an empty last piece, an empty text gives one empty piece, and an
// empty sep returns the whole text.
std::vector<std::string> Split(std::string_view text, std::string_view sep) {
  std::vector<std::string> out;
  if (sep.empty()) { out.emplace_back(text); return out; }
  std::size_t pos = 0;
  for (std::size_t at; (at = text.find(sep, pos)) != std::string_view::npos; pos = at + sep.size())
    out.emplace_back(text.substr(pos, at - pos));
  out.emplace_back(text.substr(pos));
  return out;
}

bool IsValidUtf8(std::string_view s) {
  for (std::size_t pos = 0; pos < s.size();) {
    const std::size_t start = pos;
    const char32_t cp = NextCodePoint(s, pos);
    if (cp == 0xFFFD && s.substr(start, pos - start) != "\xEF\xBF\xBD") return false;
  }
  return true;
}

bool IsAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

std::string ToGb18030(std::string_view utf8) {
  static std::mutex mu;
  static Iconv conv("GB18030", "UTF-8");
  std::lock_guard lock(mu);
  std::string out;
  if (conv.Convert(utf8, out)) return out;
  // Malformed UTF-8: convert what is valid character by character, "?" for the rest.
  out.clear();
  std::string piece, tmp;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t start = pos;
    char32_t cp = NextCodePoint(utf8, pos);
    piece.assign(utf8.substr(start, pos - start));
    if (cp == 0xFFFD || !conv.Convert(piece, tmp)) tmp = "?";
    out += tmp;
  }
  return out;
}

// A lone 0x81, a truncated sequence, gives nullopt and any partial output is dropped.
std::optional<std::string> FromGb18030(std::string_view bytes) {
  static std::mutex mu;
  static Iconv conv("UTF-8", "GB18030");
  std::lock_guard lock(mu);
  std::string out;
  if (!conv.Convert(bytes, out)) return std::nullopt;
  return out;
}

}  // namespace zintra::gbk
