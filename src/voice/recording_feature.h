#pragma once
// The recording feature's entry: 录音/停止/播放/导出 on "语音" → "朗读录音", and the "读一读" check
// on "学习", which listens through the speech recogniser.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kernel/feature_host.h"
#include "kernel/services.h"
#include "kernel/timer_set.h"
#include "voice/capture_device.h"
#include "voice/speech_listener.h"

namespace zintra {

struct RecordingOptions {
  // Where the recording and the recogniser listen; empty: the desktop's microphone.
  std::shared_ptr<voice::CaptureDevice> recordingDevice;
  std::shared_ptr<voice::CaptureDevice> listeningDevice;
  // ffmpeg's path; unset: looked up on the PATH.
  std::optional<std::string> converterProgram;
  // The save dialog of the export; empty: the desktop's.
  std::function<std::string(const std::string& proposedName)> askExportPath;
  // A word's pinyin; empty: the program's annotation.
  std::function<std::string(const std::string&)> readingOf;
  // How the recogniser's results reach the user-interface thread; empty: the Qt event loop.
  voice::PostToUi post;
  // The recogniser's acoustic model; empty: the installed one.
  std::string modelFolder;
  // Tests: the check's timers run on this clock instead of the event loop.
  const Clock* clock = nullptr;
};

void RegisterRecording(FeatureHost& host, const Services& services, RecordingOptions options = {});

}  // namespace zintra
