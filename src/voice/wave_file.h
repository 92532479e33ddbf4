#pragma once
// The recording's WAV file: a 44-byte PCM header (RIFF, "fmt ", "data") and the samples.
//
//   CWaveWriter writer(path);            // throws WaveErrors::FileOperation when it cannot open
//   writer.Write(bytes, n);               // appends, and keeps the header's sizes current
//   writer.Finalize();                    // closes the file
//
// The sizes in the header are rewritten after every write, so a recording cut off by a crash
// or a full disk still plays up to what reached the disk; RepairWaveFile mends one written by
// an older or interrupted writer whose header and length disagree.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace zintra::voice {

namespace WaveErrors {
struct FileOperation : std::runtime_error {
  using std::runtime_error::runtime_error;
};
}  // namespace WaveErrors

inline constexpr std::uint32_t kWaveHeaderBytes = 44;

// The three header records as they lie in the file.
struct WaveFormat {
  std::uint16_t tag = 1;  // PCM
  std::uint16_t channels = 2;
  std::uint32_t sampleRate = 44100;
  std::uint32_t bytesPerSecond = 176400;
  std::uint16_t blockAlign = 4;
  std::uint16_t bitsPerSample = 16;
};

// Where recorded audio goes.
class CWaveDataStore {
 public:
  virtual ~CWaveDataStore() = default;
  virtual void Write(const void* data, std::size_t length) = 0;
  virtual std::uint64_t Position() const = 0;
  virtual void GetFormat(std::uint32_t& sampleRate, std::uint16_t& bitsPerSample, std::uint16_t& channels) const = 0;
  virtual void Restart() = 0;
};

class CWaveFile {
 public:
  virtual ~CWaveFile() = default;

  // The 44 header bytes for `dataBytes` of samples.
  static std::string HeaderBytes(const WaveFormat& format, std::uint32_t dataBytes);

 protected:
  WaveFormat format_;
};

class CWaveWriter : public CWaveFile, public CWaveDataStore {
 public:
  explicit CWaveWriter(const std::string& path);
  ~CWaveWriter() override;
  CWaveWriter(const CWaveWriter&) = delete;
  CWaveWriter& operator=(const CWaveWriter&) = delete;

  void Write(const void* data, std::size_t length) override;
  std::uint64_t Position() const override { return dataBytes_; }
  void GetFormat(std::uint32_t& sampleRate, std::uint16_t& bitsPerSample, std::uint16_t& channels) const override;
  // Back to an empty data chunk.
  void Restart() override;
  void Finalize();

  bool isOpen() const { return file_ != nullptr; }
  // False once a write failed (a full disk): the file then holds what was written before.
  bool ok() const { return ok_; }
  const std::string& path() const { return path_; }

 private:
  void WriteHeader();

  std::FILE* file_ = nullptr;
  std::string path_;
  std::uint32_t dataBytes_ = 0;
  bool ok_ = true;
};

// Makes the header of the WAV file at `path` agree with its length (data cut to whole sample
// frames). True when the file is a PCM WAV with a 44-byte header, whether or not it needed
// mending; false for a missing or foreign file, which is left alone.
bool RepairWaveFile(const std::string& path);

// The header read back; nullopt-like false when the file is not one of ours.
struct WaveHeaderInfo {
  WaveFormat format;
  std::uint32_t riffSize = 0;
  std::uint32_t dataBytes = 0;
  std::uint64_t fileBytes = 0;
};
bool ReadWaveHeader(const std::string& path, WaveHeaderInfo& out);

}  // namespace zintra::voice
