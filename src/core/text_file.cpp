#include "core/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/gbk_text.h"

namespace zintra {
namespace {

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  auto unit = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t u = unit(i);
    if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
      const char32_t lo = unit(i + 2);
      if (lo >= 0xDC00 && lo < 0xE000) {
        u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
        i += 2;
      } else {
        u = 0xFFFD;
      }
    } else if (u >= 0xD800 && u < 0xE000) {
      u = 0xFFFD;
    }
    gbk::AppendUtf8(out, u);
  }
  return out;
}

bool LooksBinary(std::string_view text) {
  // Control characters other than tab, CR, LF and form feed do not occur in text.
  std::size_t controls = 0;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u == 0) return true;
    if (u < 0x20 && u != '\t' && u != '\r' && u != '\n' && u != '\f') ++controls;
  }
  return controls * 100 > text.size() + 100;
}

}  // namespace

std::optional<DecodedText> DecodeUserText(std::string_view bytes) {
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    std::string rest(bytes.substr(3));
    if (!gbk::IsValidUtf8(rest) || LooksBinary(rest)) return std::nullopt;
    return DecodedText{std::move(rest), TextEncoding::Utf8Bom};
  }
  if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) {
    const bool be = bytes[0] == '\xFE';
    std::string text = Utf16ToUtf8(bytes.substr(2), be);
    if (LooksBinary(text)) return std::nullopt;
    return DecodedText{std::move(text), be ? TextEncoding::Utf16Be : TextEncoding::Utf16Le};
  }
  if (LooksBinary(bytes)) return std::nullopt;
  if (gbk::IsValidUtf8(bytes)) return DecodedText{std::string(bytes), TextEncoding::Utf8};
  if (auto text = gbk::FromGb18030(bytes)) return DecodedText{std::move(*text), TextEncoding::Gb18030};
  return std::nullopt;
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(ss).str();
}

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  char buf[65536];
  while (bytes.size() < maxBytes && in) {
    in.read(buf, static_cast<std::streamsize>(std::min(sizeof buf, maxBytes - bytes.size())));
    bytes.append(buf, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<std::string> ReadGb18030File(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  if (bytes->size() >= 3 && bytes->compare(0, 3, "\xEF\xBB\xBF") == 0) return bytes->substr(3);
  if (auto text = gbk::FromGb18030(*bytes)) return text;
  // A damaged byte somewhere must not cost the whole file: decode line by line.
  std::string out;
  for (const auto& line : gbk::Split(*bytes, "\n")) {
    auto decoded = gbk::FromGb18030(line);
    out += decoded ? *decoded : std::string();
    out += '\n';
  }
  if (!out.empty()) out.pop_back();
  return out;
}

std::optional<std::vector<std::string>> ReadTrimmedLines(const std::string& path) {
  auto text = ReadGb18030File(path);
  if (!text) return std::nullopt;
  std::vector<std::string> lines;
  if (text->empty()) return lines;
  auto pieces = gbk::Split(*text, "\n");
  // A final line feed ends the last line; it does not open an empty one.
  if (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
  lines.reserve(pieces.size());
  for (auto& p : pieces) lines.push_back(gbk::Trim(p));
  return lines;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  // A name of its own per writer: two processes writing the same file never share a half.
  std::string tmp = path + ".new.XXXXXX";
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) return false;
  ::fchmod(fd, 0644);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

bool WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

bool AppendToFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool MakeFolders(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return std::filesystem::is_directory(path, ec);
}

}  // namespace zintra
