/*
 * Builds and parses the fixed 44-byte PCM WAV header and appends samples to a file behind it.
 * CWaveWriter rewrites the header at offset 0 after every successful append, so the counted size
 * follows the data on disk. Finalize trims any bytes past the counted data. ReadWaveHeader checks
 * the fixed tags at their offsets and accepts only PCM. RepairWaveFile uses it to recompute the
 * sizes from the file's length and rewrite the header.
 */
#include "voice/wave_file.h"

#include <filesystem>

namespace zintra::voice {
namespace {

// Little-endian, as WAV requires.
void Put16(std::string& s, std::uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
// p[1] is promoted to int before the shift, so the high byte is not lost.
std::uint16_t Get16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t Get32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

// Offsets in the result: "RIFF" at 0, RIFF size at 4, "WAVE" at 8, "fmt " at 12, fmt size at 16,
// format fields from 20 to 35, "data" at 36, data size at 40.
std::string CWaveFile::HeaderBytes(const WaveFormat& f, std::uint32_t dataBytes) {
  std::string h;
  h.reserve(kWaveHeaderBytes);
  h += "RIFF";
  // The RIFF size excludes the first 8 bytes; for 1000 data bytes it is 44 - 8 + 1000 = 1036.
  Put32(h, kWaveHeaderBytes - 8 + dataBytes);
  h += "WAVE";
  h += "fmt ";
  Put32(h, 16);
  Put16(h, f.tag);
  Put16(h, f.channels);
  Put32(h, f.sampleRate);
  Put32(h, f.bytesPerSecond);
  Put16(h, f.blockAlign);
  Put16(h, f.bitsPerSample);
  h += "data";
  Put32(h, dataBytes);
  return h;
}

CWaveWriter::CWaveWriter(const std::string& path) : path_(path) {
  // "wb" truncates any earlier file. format_ keeps WaveFormat's defaults, which GetFormat reports.
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) throw WaveErrors::FileOperation("cannot open " + path);
  WriteHeader();
  // The constructor either fails with the file closed or returns a writer whose empty header is on
  // disk.
  if (!ok_) {
    std::fclose(file_);
    file_ = nullptr;
    throw WaveErrors::FileOperation("cannot write " + path);
  }
}

CWaveWriter::~CWaveWriter() { Finalize(); }

void CWaveWriter::WriteHeader() {
  const std::string h = HeaderBytes(format_, dataBytes_);
  // ok_ comes last, so an earlier failure stays false even when this header write succeeds.
  ok_ = std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(h.data(), 1, h.size(), file_) == h.size() &&
        std::fflush(file_) == 0 && ok_;
}

void CWaveWriter::Write(const void* data, std::size_t length) {
  // After a failure nothing more is appended, so the header keeps counting only what was written.
  if (!file_ || !ok_ || length == 0) return;
  // Whole sample frames only, so the data size stays a multiple of the block align.
  length -= length % format_.blockAlign;
  // WriteHeader left the position at offset 0, so it moves back to the end first.
  if (std::fseek(file_, 0, SEEK_END) != 0 || std::fwrite(data, 1, length, file_) != length ||
      std::fflush(file_) != 0) {
    ok_ = false;
    return;
  }
  // The samples are on their way to the disk before the header counts them.
  dataBytes_ += static_cast<std::uint32_t>(length);
  WriteHeader();
}

void CWaveWriter::GetFormat(std::uint32_t& sampleRate, std::uint16_t& bitsPerSample, std::uint16_t& channels) const {
  sampleRate = format_.sampleRate;
  bitsPerSample = format_.bitsPerSample;
  channels = format_.channels;
}

void CWaveWriter::Restart() {
  if (!file_) return;
  dataBytes_ = 0;
  ok_ = true;
  // Buffered bytes are flushed before the file is truncated by path, so none land after the cut.
  std::fflush(file_);
  std::filesystem::resize_file(path_, 0);
  WriteHeader();
}

void CWaveWriter::Finalize() {
  // Once file_ is null, later calls, including the destructor's, do nothing.
  if (!file_) return;
  WriteHeader();
  std::fclose(file_);
  file_ = nullptr;
  // A failed write may have left part of a block behind the counted data.
  std::error_code ec;
  // A failed write can leave bytes beyond 44 + dataBytes_; they are cut. An error reading the size
  // leaves the file as it is.
  if (std::filesystem::file_size(path_, ec) != kWaveHeaderBytes + dataBytes_ && !ec)
    std::filesystem::resize_file(path_, kWaveHeaderBytes + dataBytes_, ec);
}

bool ReadWaveHeader(const std::string& path, WaveHeaderInfo& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  unsigned char h[kWaveHeaderBytes];
  // A file shorter than 44 bytes is rejected.
  const bool read = std::fread(h, 1, sizeof h, f) == sizeof h;
  std::fclose(f);
  if (!read) return false;
  if (std::string(reinterpret_cast<char*>(h), 4) != "RIFF" || std::string(reinterpret_cast<char*>(h + 8), 8) != "WAVEfmt " ||
      Get32(h + 16) != 16 || std::string(reinterpret_cast<char*>(h + 36), 4) != "data")
    return false;
  out.riffSize = Get32(h + 4);
  out.format.tag = Get16(h + 20);
  out.format.channels = Get16(h + 22);
  out.format.sampleRate = Get32(h + 24);
  out.format.bytesPerSecond = Get32(h + 28);
  out.format.blockAlign = Get16(h + 32);
  out.format.bitsPerSample = Get16(h + 34);
  out.dataBytes = Get32(h + 40);
  std::error_code ec;
  out.fileBytes = std::filesystem::file_size(path, ec);
  // Only tag 1 (PCM) counts as readable.
  return !ec && out.format.tag == 1;
}

bool RepairWaveFile(const std::string& path) {
  WaveHeaderInfo info;
  if (!ReadWaveHeader(path, info)) return false;
  // An alignment of 0 is treated as 1 to avoid dividing by zero.
  const std::uint16_t align = info.format.blockAlign ? info.format.blockAlign : 1;
  // fileBytes is at least 44 here, since ReadWaveHeader read 44 bytes.
  std::uint64_t data = info.fileBytes - kWaveHeaderBytes;
  data -= data % align;
  // Caps the data so the RIFF size, 36 + data, still fits in 32 bits.
  data = std::min<std::uint64_t>(data, 0xffffffffu - kWaveHeaderBytes);
  const auto dataBytes = static_cast<std::uint32_t>(data);
  // Example: a 1050-byte file with alignment 4 has 1006 data bytes, trimmed to 1004. The file is
  // cut to 1048 and both sizes are rewritten. A file already consistent returns true untouched.
  if (info.dataBytes == dataBytes && info.riffSize == kWaveHeaderBytes - 8 + dataBytes &&
      info.fileBytes == kWaveHeaderBytes + data)
    return true;
  std::error_code ec;
  std::filesystem::resize_file(path, kWaveHeaderBytes + data, ec);
  if (ec) return false;
  // "r+b" overwrites the header in place without truncating the samples.
  std::FILE* f = std::fopen(path.c_str(), "r+b");
  if (!f) return false;
  const std::string h = CWaveFile::HeaderBytes(info.format, dataBytes);
  const bool ok = std::fwrite(h.data(), 1, h.size(), f) == h.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace zintra::voice
