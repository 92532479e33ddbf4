#include "reading/vlc_player.h"

#include <vlc/vlc.h>

namespace zintra::reading {
namespace {
constexpr libvlc_event_e kEvents[] = {libvlc_MediaPlayerEndReached, libvlc_MediaPlayerEncounteredError,
                                      libvlc_MediaPlayerStopped, libvlc_MediaPlayerESAdded};
}  // namespace

PlayerOptions PlayerOptions::ForProgram(const std::string& programFolder) {
  PlayerOptions o;
  std::string folder = programFolder;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  o.configFile = folder + "AppData/Common/Player.cfg";
  return o;
}

std::vector<std::string> PlayerOptions::Arguments() const {
  std::vector<std::string> args = {"--no-ignore-config", "--no-video-title-show", "--no-sub-autodetect-file",
                                   "--config=" + configFile, "--no-xlib", "--quiet"};
  if (!audioOutput.empty()) args.push_back("--aout=" + audioOutput);
  if (!audioFile.empty()) args.push_back("--audiofile-file=" + audioFile);
  return args;
}

VlcPlayer::VlcPlayer(const PlayerOptions& options) {
  started_ = std::async(std::launch::async, [this, args = options.Arguments()] { Start(args); });
}

libvlc_media_player_t* VlcPlayer::Player() const {
  if (started_.valid()) started_.wait();
  return player_;
}

void VlcPlayer::Start(const std::vector<std::string>& args) {
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  instance_ = libvlc_new(static_cast<int>(argv.size()), argv.data());
  if (!instance_) return;
  player_ = libvlc_media_player_new(instance_);
  if (!player_) return;
  events_ = libvlc_media_player_event_manager(player_);
  for (auto type : kEvents) libvlc_event_attach(events_, type, &VlcPlayer::OnEvent, this);
  // The player only shows a picture: keys and clicks belong to the program's windows.
  libvlc_video_set_key_input(player_, 0);
  libvlc_video_set_mouse_input(player_, 0);
}

VlcPlayer::~VlcPlayer() {
  if (Player()) {
    libvlc_media_player_stop(player_);
    for (auto type : kEvents) libvlc_event_detach(events_, type, &VlcPlayer::OnEvent, this);
    libvlc_media_player_release(player_);
  }
  if (media_) libvlc_media_release(media_);
  if (instance_) libvlc_release(instance_);
}

void VlcPlayer::OnEvent(const libvlc_event_t* event, void* self) {
  auto* p = static_cast<VlcPlayer*>(self);
  {
    std::lock_guard lock(p->mu_);
    switch (event->type) {
      case libvlc_MediaPlayerEndReached: p->ended_ = true; break;
      case libvlc_MediaPlayerEncounteredError: p->failed_ = true; break;
      case libvlc_MediaPlayerStopped: p->active_ = false; break;
      case libvlc_MediaPlayerESAdded: p->sawStream_ = true; break;
      default: break;
    }
  }
  p->changed_.notify_all();
}

void VlcPlayer::SetWindow(unsigned long xid) {
  // Kept until the player is up; given to it before anything plays.
  window_ = xid;
  if (started_.valid() && started_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  if (Player()) libvlc_media_player_set_xwindow(player_, static_cast<uint32_t>(xid));
}

bool VlcPlayer::OpenAndPlay(const std::string& utf8Path) {
  if (!Player()) return false;
  if (const unsigned long xid = window_) libvlc_media_player_set_xwindow(player_, static_cast<uint32_t>(xid));
  libvlc_media_player_stop(player_);
  libvlc_media_t* media = libvlc_media_new_path(instance_, utf8Path.c_str());
  if (!media) return false;
  if (media_) libvlc_media_release(media_);
  media_ = media;
  {
    std::lock_guard lock(mu_);
    active_ = true;
    ended_ = failed_ = sawStream_ = false;
  }
  libvlc_media_player_set_media(player_, media_);
  libvlc_video_set_key_input(player_, 0);
  libvlc_video_set_mouse_input(player_, 0);
  if (libvlc_media_player_play(player_) != 0) {
    std::lock_guard lock(mu_);
    failed_ = true;
    return false;
  }
  return true;
}

void VlcPlayer::Stop() {
  if (Player()) libvlc_media_player_stop(player_);
  std::lock_guard lock(mu_);
  active_ = ended_ = failed_ = sawStream_ = false;
}

PlayerState VlcPlayer::state() const {
  std::lock_guard lock(mu_);
  if (failed_) return PlayerState::Failed;
  // libvlc reaches the end of a file that holds no sound (text, noise) without an error; no
  // stream found in it means nothing was heard.
  if (ended_) return sawStream_ ? PlayerState::Ended : PlayerState::Failed;
  return active_ ? PlayerState::Playing : PlayerState::Idle;
}

PlayerState VlcPlayer::WaitWhilePlaying(std::chrono::milliseconds timeout) const {
  {
    std::unique_lock lock(mu_);
    changed_.wait_for(lock, timeout, [&] { return !active_ || ended_ || failed_; });
  }
  return state();
}

void VlcPlayer::SetVolume(int volume) {
  volume_ = volume < 0 ? 0 : volume > 200 ? 200 : volume;
  if (Player()) libvlc_audio_set_volume(player_, volume_);
}

void VlcPlayer::SetRate(float rate) {
  if (Player()) libvlc_media_player_set_rate(player_, rate);
}

float VlcPlayer::rate() const { return Player() ? libvlc_media_player_get_rate(player_) : 1.0f; }

void SetVolumeOnAll(const std::vector<VlcPlayer*>& players, int volume) {
  for (auto* p : players)
    if (p) p->SetVolume(volume);
}

}  // namespace zintra::reading
