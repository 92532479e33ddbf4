#include "reading/vlc_player.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <filesystem>

#include "core/path_table.h"
#include "core/test_support.h"
#include "core/text_file.h"
#include "kernel/command_ids.h"
#include "reading/playback_speed.h"

extern char** environ;

namespace zintra::reading {
namespace {

using namespace std::chrono_literals;

// Runs a program with an argument list and waits for it; true when it exits with 0.
bool RunProgram(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string ffmpeg = FindOnPath("ffmpeg");
    ASSERT_FALSE(ffmpeg.empty()) << "ffmpeg is installed by scripts/setup.sh";
    mp3_ = folder_.path() + "录音/朗读声音.mp3";
    ASSERT_TRUE(MakeFolders(folder_.path() + "录音"));
    ASSERT_TRUE(RunProgram(ffmpeg, {"-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                                    "sine=frequency=440:duration=1", "-c:a", "libmp3lame", "-b:a", "64k", mp3_}));
  }
  PlayerOptions ToFile(const std::string& wav) const {
    PlayerOptions o = PlayerOptions::ForProgram(folder_.path());
    o.audioOutput = "afile";
    o.audioFile = wav;
    return o;
  }
  PlayerOptions Dummy() const {
    PlayerOptions o = PlayerOptions::ForProgram(folder_.path());
    o.audioOutput = "adummy";
    return o;
  }

  testing::ScratchFolder folder_;
  std::string mp3_;
};

TEST_F(PlayerTest, PlaysAFileWithAChineseNameToTheEnd) {
  const std::string wav = folder_.path() + "out.wav";
  VlcPlayer player(ToFile(wav));
  ASSERT_TRUE(player.ok());
  EXPECT_EQ(player.state(), PlayerState::Idle);
  ASSERT_TRUE(player.OpenAndPlay(mp3_));
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(player.WaitWhilePlaying(30s), PlayerState::Ended);
  EXPECT_FALSE(player.IsPlaying());
  // The sound went out: a second of 44.1 kHz sound is far more than a WAV header.
  EXPECT_GT(std::filesystem::file_size(wav), 50000u);
  // libvlc's settings file is read when present, never written.
  EXPECT_FALSE(FileExists(folder_.path() + "AppData/Common/Player.cfg"));
}

TEST_F(PlayerTest, UnplayableFilesAreReportedAsFailures) {
  VlcPlayer player(Dummy());
  ASSERT_TRUE(player.ok());
  ASSERT_TRUE(WriteFile(folder_.path() + "文本.mp3", "this is no sound at all\n"));
  ASSERT_TRUE(WriteFile(folder_.path() + "empty.mp3", ""));
  for (const std::string name : {"missing.mp3", "文本.mp3", "empty.mp3"}) {
    player.OpenAndPlay(folder_.path() + name);
    EXPECT_EQ(player.WaitWhilePlaying(30s), PlayerState::Failed) << name;
    EXPECT_FALSE(player.IsPlaying()) << name;
  }
  // The next good file plays: nothing of the failure sticks to the player.
  ASSERT_TRUE(player.OpenAndPlay(mp3_));
  EXPECT_EQ(player.WaitWhilePlaying(30s), PlayerState::Ended);
  player.Stop();
  EXPECT_EQ(player.state(), PlayerState::Idle);
}

TEST_F(PlayerTest, SpeedCommandsSetTheRateOnBothPlayersAndOneRadioMark) {
  VlcPlayer video(Dummy()), audio(Dummy());
  PlaybackSpeed speed;
  const std::vector<int> items = {ID_RATE_FAST3, ID_RATE_FAST2, ID_RATE_FAST1, ID_MEDIA_NORMAL,
                                  ID_RATE_SLOW1, ID_RATE_SLOW2, ID_RATE_SLOW3};
  ASSERT_TRUE(speed.Apply(ID_RATE_SLOW2, {&video, &audio}));
  EXPECT_FLOAT_EQ(speed.rate, 0.70f);
  EXPECT_EQ(speed.level, -2);
  for (int id : items) EXPECT_EQ(speed.Checked(id), id == ID_RATE_SLOW2) << id;
  EXPECT_FALSE(speed.Checked(ID_MEDIA_RATE));

  ASSERT_TRUE(audio.OpenAndPlay(mp3_));
  EXPECT_EQ(audio.WaitWhilePlaying(30s), PlayerState::Ended);
  EXPECT_NEAR(audio.rate(), 0.70f, 1e-4);  // the rate holds for media opened later
  EXPECT_NEAR(video.rate(), 0.70f, 1e-4);

  EXPECT_FALSE(speed.Apply(ID_STATUSBAR_VOLUME, {&video, &audio}));  // not a speed command
  EXPECT_EQ(speed.level, -2);
  struct Step {
    int id;
    float rate;
    int level;
  };
  for (const Step s : {Step{ID_RATE_FAST3, 1.6f, 3}, Step{ID_RATE_FAST1, 1.2f, 1}, Step{ID_RATE_SLOW3, 0.55f, -3},
                       Step{ID_MEDIA_RATE, 1.0f, 0}}) {
    ASSERT_TRUE(speed.Apply(s.id, {&video, &audio}));
    EXPECT_NEAR(video.rate(), s.rate, 1e-4) << s.id;
    EXPECT_EQ(speed.level, s.level) << s.id;
  }
  EXPECT_TRUE(speed.Checked(ID_MEDIA_NORMAL));  // ID_MEDIA_RATE chose the normal speed

  SetVolumeOnAll({&video, &audio}, 150);
  EXPECT_EQ(video.volume(), 150);
  EXPECT_EQ(audio.volume(), 150);
  SetVolumeOnAll({&video, &audio}, 0);
  EXPECT_EQ(audio.volume(), 0);
}

TEST(PlayerOptionsTest, KeepTheSettingsFileAndAddWhatLinuxNeeds) {
  PlayerOptions o = PlayerOptions::ForProgram("/opt/zintra");
  const std::vector<std::string> expected = {"--no-ignore-config", "--no-video-title-show", "--no-sub-autodetect-file",
                                             "--config=/opt/zintra/AppData/Common/Player.cfg", "--no-xlib", "--quiet"};
  EXPECT_EQ(o.Arguments(), expected);
  o.audioOutput = "afile";
  o.audioFile = "/tmp/x.wav";
  EXPECT_EQ(o.Arguments().back(), "--audiofile-file=/tmp/x.wav");
}

}  // namespace
}  // namespace zintra::reading
