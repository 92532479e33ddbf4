#pragma once
// The learner's own recording ("语音" → "朗读录音"): 录音, 停止, 播放 (a copy, through the audio
// player) and 导出 (MP3 through ffmpeg). The recorder and its workers live for the program's
// run; between recordings the device is closed and the workers are paused.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernel/services.h"
#include "voice/capture_device.h"
#include "voice/wave_file.h"
#include "voice/wave_recorder.h"

namespace zintra::voice {

// What the export needs from the window.
class RecordingView {
 public:
  virtual ~RecordingView() = default;
  // The MP3 file chosen in a save dialog that proposes `proposedName`; empty when cancelled.
  virtual std::string AskExportPath(const std::string& proposedName) = 0;
};

// Runs the converter without a shell; `finished` comes on the user-interface thread.
class Converter {
 public:
  virtual ~Converter() = default;
  // False when the program could not be started.
  virtual bool Start(const std::string& program, const std::vector<std::string>& args,
                     std::function<void(bool succeeded)> finished) = 0;
};

class RecordingController {
 public:
  // `converterProgram`: ffmpeg's full path, empty when it is not installed.
  RecordingController(const Services& services, std::shared_ptr<CaptureDevice> device, RecordingView& view,
                      Converter& converter, std::string converterProgram);
  ~RecordingController();

  void Record();
  void StopRecording();
  void Replay();
  void Export();
  bool recording() const { return recording_; }

  // A recording that an earlier run left cut off gets a header that matches its data.
  void RepairLeftover();

  // ffmpeg's arguments for the export: every path is one argument, whatever it holds.
  static std::vector<std::string> ExportArguments(const std::string& wavPath, const std::string& mp3Path);

 private:
  void CloseRecorder();

  const Services& services_;
  std::shared_ptr<CaptureDevice> device_;
  RecordingView& view_;
  Converter& converter_;
  std::string converterProgram_;
  CWaveRecorder recorder_;
  std::unique_ptr<CWaveWriter> writer_;
  bool recording_ = false;
};

}  // namespace zintra::voice
