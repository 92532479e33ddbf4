#pragma once
// Reading and writing text files. Reference files and the settings file are GB18030 on disk;
// the learner's own files may come in any of the encodings a Linux or Windows editor writes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zintra {

enum class TextEncoding { Utf8, Utf8Bom, Utf16Le, Utf16Be, Gb18030 };

struct DecodedText {
  std::string utf8;
  TextEncoding encoding = TextEncoding::Utf8;
};

// Detects the encoding of a user's file: a BOM decides; else valid UTF-8 is UTF-8; else
// GB18030. Returns nullopt for bytes that are none of them (a binary file, for instance).
std::optional<DecodedText> DecodeUserText(std::string_view bytes);

// Whole file as bytes; nullopt when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);
// At most `maxBytes` of the file's head.
std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes);
// A GB18030 file as UTF-8. A file that is valid UTF-8 with a BOM is accepted too, so a
// hand-edited list does not turn into mojibake.
std::optional<std::string> ReadGb18030File(const std::string& path);

// Every line of a GB18030 text file, trimmed on both sides. A missing file gives nullopt.
std::optional<std::vector<std::string>> ReadTrimmedLines(const std::string& path);

// Writes bytes so that a crash or a full disk never leaves a truncated file: a new file is
// written and flushed beside the target, then renamed over it. Returns false on failure and
// leaves the old file as it was.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);
bool WriteFile(const std::string& path, std::string_view bytes);
bool AppendToFile(const std::string& path, std::string_view bytes);

bool FileExists(const std::string& path);
bool MakeFolders(const std::string& path);

}  // namespace zintra
