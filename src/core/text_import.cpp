#include "core/text_import.h"

#include <sys/stat.h>

#include "core/gbk_text.h"
#include "core/text_file.h"

namespace zintra {

ImportedText ImportTextFile(const std::string& path) {
  ImportedText r;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    r.error = "无法打开文件：" + path;
    return r;
  }
  if (static_cast<std::size_t>(st.st_size) > kMaxImportBytes) {
    r.error = "文件太大，无法导入。";
    return r;
  }
  // Read no further than the limit: the file may grow between the look and the read.
  auto bytes = ReadFileBytes(path, kMaxImportBytes + 1);
  if (bytes && bytes->size() > kMaxImportBytes) {
    r.error = "文件太大，无法导入。";
    return r;
  }
  if (!bytes) {
    r.error = "无法打开文件：" + path;
    return r;
  }
  return ImportTextBytes(*bytes);
}

ImportedText ImportTextBytes(const std::string& bytes) {
  ImportedText r;
  if (bytes.size() > kMaxImportBytes) {
    r.error = "文件太大，无法导入。";
    return r;
  }
  auto decoded = DecodeUserText(bytes);
  if (!decoded) {
    r.error = "这不是文本文件，无法导入。";
    return r;
  }
  auto lines = gbk::Split(decoded->utf8, "\n");
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  for (auto& line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    r.text += line + "\n";
  }
  r.ok = true;
  return r;
}

}  // namespace zintra
