/*
 * Tests for wave recording and repair. A SampleCaptureDevice fed with patterned bytes drives a
 * CWaveRecorder, which writes into a CWaveWriter sink, and each test reads the file back as raw
 * bytes to check it. The fixture gives each test its own temporary directory, and Record follows
 * the command sequence: set the sink, start, wait for the device to drain, stop, clear the sink,
 * then finalize. Other tests cover the header layout, recording twice with one recorder, a process
 * killed mid-recording, RepairWaveFile, and failed opens.
 */
#include "voice/wave_recorder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "voice/wave_file.h"

namespace zintra::voice {
namespace {

namespace fs = std::filesystem;

// Decodes four little-endian bytes at `at`. The top byte is widened to uint32 before its shift by
// 24, because a byte of 128 or more shifted as an int would overflow.
std::uint32_t Le32(const std::string& s, std::size_t at) {
  return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8 |
         static_cast<unsigned char>(s[at + 2]) << 16 | static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3])) << 24;
}
std::uint16_t Le16(const std::string& s, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Recognisable samples: byte i holds i mod 251, so a lost or repeated buffer shows.
std::vector<char> Pattern(std::size_t bytes) {
  std::vector<char> v(bytes);
  for (std::size_t i = 0; i < bytes; ++i) v[i] = static_cast<char>(i % 251);
  return v;
}

class WaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pid and the test name keep the directories of concurrent processes and of separate tests
    // apart. The forked child in the kill test reuses its parent's directory.
    dir = fs::temp_directory_path() / ("zintra-wave-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left by an earlier run that had the same pid and test name.
    fs::remove_all(dir);
    // The recording path holds a space, so every file call here gets a path containing a blank.
    fs::create_directories(dir / "with blank");
    path = (dir / "with blank" / "record.wav").string();
  }
  void TearDown() override { fs::remove_all(dir); }

  // Records everything `device` holds into `path` the way the record and stop commands do.
  void Record(CWaveRecorder& recorder, SampleCaptureDevice& device) {
    CWaveWriter writer(path);
    ASSERT_TRUE(recorder.SetSink(&writer));
    ASSERT_TRUE(recorder.Start());
    // Fails the test if the device is not drained within 20000.
    ASSERT_TRUE(device.WaitUntilDrained(20000));
    recorder.Stop();
    recorder.SetSink(nullptr);
    writer.Finalize();
  }

  fs::path dir;
  std::string path;
};

TEST_F(WaveTest, HeaderHoldsEveryFieldAtItsOffset) {
  // The values below show that the default WaveFormat is 44100 Hz, 2 channels and 16 bits. So the
  // byte rate is 44100·2·2 = 176400, the block align is 4, and the RIFF size is 36 + 1000 = 1036.
  const std::string h = CWaveFile::HeaderBytes(WaveFormat{}, 1000);
  ASSERT_EQ(h.size(), 44u);
  EXPECT_EQ(h.substr(0, 4), "RIFF");
  EXPECT_EQ(h.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(h.substr(36, 4), "data");
  const struct {
    std::size_t offset, size;
    std::uint32_t value;
  } fields[] = {{4, 4, 1036}, {16, 4, 16}, {20, 2, 1}, {22, 2, 2}, {24, 4, 44100},
                {28, 4, 176400}, {32, 2, 4}, {34, 2, 16}, {40, 4, 1000}};
  for (const auto& f : fields)
    EXPECT_EQ(f.size == 4 ? Le32(h, f.offset) : Le16(h, f.offset), f.value) << "offset " << f.offset;
}

TEST_F(WaveTest, RecordingWritesWholeFramesOfWhatTheDeviceGave) {
  const struct {
    const char* name;
    std::size_t given;
    std::uint32_t kept;
  } cases[] = {
      {"nothing: stop right after start", 0, 0},
      {"one second", 176400, 176400},
      {"a part buffer with half a frame", 44102, 44100},
      {"longer than the eight buffers in flight", 3 * 176400 + 8, 3 * 176400 + 8},
  };
  // Only whole 4-byte frames are kept. For example, 44102 mod 4 = 2, so two bytes are dropped and
  // 44100 remain. The last case is 529208 bytes, more than eight 17640-byte buffers (141120
  // bytes), so buffers must be reused in order.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto device = std::make_shared<SampleCaptureDevice>(Pattern(c.given));
    CWaveRecorder recorder(device);
    Record(recorder, *device);
    // 17640 bytes is a tenth of a second at 176400 bytes per second.
    EXPECT_EQ(recorder.bufferSize(), 17640u);
    EXPECT_EQ(device->openedRate(), 44100u);
    EXPECT_EQ(device->openedChannels(), 2u);
    const std::string file = ReadAll(path);
    ASSERT_EQ(file.size(), 44u + c.kept);
    EXPECT_EQ(Le32(file, 40), c.kept);
    EXPECT_EQ(Le32(file, 4), 36u + c.kept);
    EXPECT_EQ(c.kept % 4, 0u);
    const auto expected = Pattern(c.kept);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), file.begin() + 44)) << "samples out of order";
  }
}

TEST_F(WaveTest, OneRecorderRecordsAgainAndTheSecondRecordingReplacesTheFirst) {
  auto device = std::make_shared<SampleCaptureDevice>(Pattern(176400));
  CWaveRecorder recorder(device);
  Record(recorder, *device);
  ASSERT_EQ(fs::file_size(path), 44u + 176400);
  // The same recorder, as the program keeps one for its whole run, with its workers paused in
  // between; the microphone has a tenth of a second more to say.
  device->Append(Pattern(17640));
  Record(recorder, *device);
  const std::string file = ReadAll(path);
  // The file holds only the second recording, so the new writer truncated the first one.
  ASSERT_EQ(file.size(), 44u + 17640);
  EXPECT_EQ(Le32(file, 40), 17640u);
}

TEST_F(WaveTest, ARecordingKilledMidwayLeavesAHeaderThatMatchesItsData) {
  const std::size_t given = 176400 * 2;
  // Only the child records and kills itself, and the parent inspects what the child left on disk.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto device = std::make_shared<SampleCaptureDevice>(Pattern(given));
    CWaveRecorder recorder(device);
    CWaveWriter writer(path);
    recorder.SetSink(&writer);
    recorder.Start();
    // Killed once some buffers are on disk and others are still in flight: nothing is stopped
    // or finalized.
    for (int i = 0; i < 4000 && writer.Position() < 5 * 17640; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::string file = ReadAll(path);
  ASSERT_GT(file.size(), 44u + 5 * 17640 - 1);
  // No Finalize ran, yet both size fields agree with the bytes on disk.
  EXPECT_EQ(Le32(file, 40), file.size() - 44);
  EXPECT_EQ(Le32(file, 4), file.size() - 8);
  const auto expected = Pattern(file.size() - 44);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), file.begin() + 44));
  WaveHeaderInfo info;
  EXPECT_TRUE(ReadWaveHeader(path, info));
  EXPECT_TRUE(RepairWaveFile(path));
  // Repair on an already consistent file must leave it byte-for-byte unchanged.
  EXPECT_EQ(ReadAll(path), file) << "a sound file needs no repair";
}

TEST_F(WaveTest, RepairMakesTheHeaderAgreeWithTheFile) {
  const struct {
    const char* name;
    std::uint32_t claimed;
    std::size_t present;
    std::uint32_t repaired;
  } cases[] = {
      {"header written before any data", 0, 1000, 1000},
      {"header counts more than reached the disk", 5000, 1000, 1000},
      {"a torn last frame", 0, 1003, 1000},
      {"already right", 400, 400, 400},
  };
  // The header is rewritten to match the whole frames on disk. A claim of 5000 over 1000 present
  // bytes becomes 1000, and 1003 bytes are cut to 1000 because 1003 mod 4 = 3.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << CWaveFile::HeaderBytes(WaveFormat{}, c.claimed) << std::string(c.present, 'x');
    }
    ASSERT_TRUE(RepairWaveFile(path));
    const std::string file = ReadAll(path);
    ASSERT_EQ(file.size(), 44u + c.repaired);
    EXPECT_EQ(Le32(file, 40), c.repaired);
    EXPECT_EQ(Le32(file, 4), 36u + c.repaired);
  }
  // Not ours: left alone.
  { std::ofstream(path, std::ios::binary | std::ios::trunc) << "ID3 not a wave file at all, but long enough........"; }
  const std::string before = ReadAll(path);
  // A file without a RIFF header is rejected and not touched. A missing file is rejected too.
  EXPECT_FALSE(RepairWaveFile(path));
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_FALSE(RepairWaveFile((dir / "missing.wav").string()));
}

TEST_F(WaveTest, AWriterThatCannotOpenItsFileThrows) {
  // The parent folder does not exist, so opening the file fails with FileOperation.
  EXPECT_THROW(CWaveWriter((dir / "no such folder" / "record.wav").string()), WaveErrors::FileOperation);
}

TEST_F(WaveTest, ARecorderWithoutASinkOrDeviceDoesNotStart) {
  // With present set to false, neither Start nor SetSink succeeds.
  auto absent = std::make_shared<SampleCaptureDevice>(Pattern(100), /*present=*/false);
  CWaveRecorder recorder(absent);
  EXPECT_FALSE(recorder.Start());
  CWaveWriter writer(path);
  EXPECT_FALSE(recorder.SetSink(&writer));
  recorder.SetSink(nullptr);
  writer.Finalize();
  // Even with no recording, the finalized file holds the 44-byte header.
  EXPECT_EQ(fs::file_size(path), 44u);
}

}  // namespace
}  // namespace zintra::voice
