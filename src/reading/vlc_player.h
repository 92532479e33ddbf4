#pragma once
// The media player record: one libvlc instance and media player per player window (the video
// player CVLCDlg and the audio player CVLCAudioDlg own one each).
//
//   VlcPlayer player(PlayerOptions::ForProgram(paths.programFolder));
//   player.OpenAndPlay("/home/…/录音.mp3");   // UTF-8 path
//   … a window timer polls player.IsPlaying() / player.state() …
//
// The end of the media and errors come from libvlc's event manager; a file that cannot be
// played (missing, not a sound) ends as PlayerState::Failed instead of looking like silence.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <vector>

struct libvlc_instance_t;
struct libvlc_media_player_t;
struct libvlc_media_t;
struct libvlc_event_manager_t;
struct libvlc_event_t;

namespace zintra::reading {

struct PlayerOptions {
  // libvlc's own settings file: AppData/Common/Player.cfg in the program folder.
  std::string configFile;
  // The audio output module: empty lets libvlc choose the desktop's (PulseAudio); tests use
  // "afile" (with audioFile) or "adummy".
  std::string audioOutput;
  std::string audioFile;

  static PlayerOptions ForProgram(const std::string& programFolder);
  // The argument list handed to libvlc_new. Debian's plug-ins are found without a plug-in path;
  // Xlib is not initialised by libvlc because Qt owns the display connection.
  std::vector<std::string> Arguments() const;
};

enum class PlayerState {
  Idle,     // nothing opened, or stopped
  Playing,  // opening, buffering or playing
  Ended,    // played to the end
  Failed,   // libvlc reported an error, or the media ended without any stream in it
};

class VlcPlayer {
 public:
  explicit VlcPlayer(const PlayerOptions& options);
  ~VlcPlayer();
  VlcPlayer(const VlcPlayer&) = delete;
  VlcPlayer& operator=(const VlcPlayer&) = delete;

  // False when libvlc could not be started (no player; every call then does nothing).
  bool ok() const { return Player() != nullptr; }

  // The native window (X11 id) the video is drawn into.
  void SetWindow(unsigned long xid);

  // Opens the file (UTF-8 path) in place of the previous media and starts playing it.
  // False when libvlc refused at once; a file that cannot be read fails later (state()).
  bool OpenAndPlay(const std::string& utf8Path);
  // Stops and forgets how the last media ended (state() is Idle again).
  void Stop();
  // True from OpenAndPlay until the media ended, failed or was stopped: callers poll this
  // from window timers to wait for the end of a sound.
  bool IsPlaying() const { return state() == PlayerState::Playing; }
  PlayerState state() const;
  // Blocks until the media is no longer playing or the timeout passes (tests, shutdown).
  PlayerState WaitWhilePlaying(std::chrono::milliseconds timeout) const;

  // 0..200; libvlc keeps it for later media.
  void SetVolume(int volume);
  int volume() const { return volume_; }
  // 1.0 normal; kept for later media.
  void SetRate(float rate);
  float rate() const;

 private:
  static void OnEvent(const libvlc_event_t* event, void* self);
  void Start(const std::vector<std::string>& args);
  // The player once libvlc is up (waits for the helper that starts it), or null.
  libvlc_media_player_t* Player() const;

  // libvlc loads its plugins when it starts: tenths of a second that the window's start-up
  // need not wait for, so a helper thread does it and the first use waits.
  mutable std::future<void> started_;
  std::atomic<unsigned long> window_{0};
  libvlc_instance_t* instance_ = nullptr;
  libvlc_media_player_t* player_ = nullptr;
  libvlc_media_t* media_ = nullptr;
  libvlc_event_manager_t* events_ = nullptr;
  int volume_ = 100;

  mutable std::mutex mu_;
  mutable std::condition_variable changed_;
  // Raised from libvlc's threads. Stopping the previous media is synchronous in libvlc, so
  // the flags reset by OpenAndPlay belong to the new media only.
  bool active_ = false;
  bool ended_ = false;
  bool failed_ = false;
  bool sawStream_ = false;  // libvlc found an audio or video stream in the media
};

// Sets the volume on every player (the status-bar slider and its button).
void SetVolumeOnAll(const std::vector<VlcPlayer*>& players, int volume);

}  // namespace zintra::reading
