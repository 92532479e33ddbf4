#pragma once
// The recording pipeline. Buffers of 100 ms travel free -> ready -> queued -> (the device fills
// them) -> delivered to the sink -> free. Two workers move them every 20 ms: A hands ready
// buffers to the device, B prepares free buffers and delivers the filled ones. Each queue and
// the completed counter has its own lock; a worker holds at most two at once.
//
//   CWaveRecorder recorder(device);     // once for the program's run; workers start paused
//   recorder.SetSink(&writer);           // opens the device in the writer's format
//   recorder.Start();
//   ...
//   recorder.Stop();                     // delivers what the device holds, workers paused
//   recorder.SetSink(nullptr);           // closes the device
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "voice/capture_device.h"
#include "voice/wave_file.h"

namespace zintra::voice {

struct WaveBuffer {
  std::vector<char> data;
  std::size_t length = 0;         // bytes the device may fill
  std::size_t bytesRecorded = 0;  // bytes it did fill
  bool prepared = false;          // handed to the device
  bool done = false;              // the device gave it back
};

class CWaveIOBase {
 public:
  CWaveIOBase();
  virtual ~CWaveIOBase();
  CWaveIOBase(const CWaveIOBase&) = delete;
  CWaveIOBase& operator=(const CWaveIOBase&) = delete;

  // Replaces the sink (closing the device and freeing the buffers of the old one); with a new
  // sink, builds its format and 8 buffers of 100 ms and opens the device. The result of
  // opening; true for a null sink.
  bool SetSink(CWaveDataStore* sink);
  // False without a sink.
  bool Start();
  // Pauses both workers, takes every buffer back from the device and delivers what they hold.
  void Stop();

  const WaveFormat& format() const { return format_; }
  std::size_t bufferSize() const { return bufferSize_; }
  bool hasSink() const { return sink_ != nullptr; }

 protected:
  virtual void AddBuffer(WaveBuffer* buffer) = 0;
  virtual void ResetHeader(WaveBuffer* buffer) = 0;
  virtual void DeliverBuffer(WaveBuffer* buffer) = 0;
  virtual bool OpenDevice() = 0;
  virtual void CloseDevice() = 0;
  virtual void StartDevice() = 0;
  virtual void StopDevice() = 0;
  virtual void ResetDevice() = 0;
  // The device filled a buffer (called on the device's thread).
  virtual void BufferDone();

  // Stop, close, forget the sink, free the buffers, end both workers. The most derived class
  // calls it from its destructor, while its device slots still exist.
  void Shutdown();

  CWaveDataStore* sink_ = nullptr;
  WaveFormat format_;
  std::size_t bufferSize_ = 0;

 private:
  void ReleaseSink();
  void FreeBuffers();
  void RunHandOver();  // worker A
  void RunDelivery();  // worker B
  // Sleeps one 20 ms cycle, or, while paused, reports itself suspended and waits for a resume.
  // False when the worker is to end.
  bool Cycle(bool& suspendedFlag);

  std::vector<std::unique_ptr<WaveBuffer>> buffers_;
  std::deque<WaveBuffer*> free_, ready_, queued_;
  std::mutex freeMu_, readyMu_, queuedMu_, completedMu_;
  int completed_ = 0;

  std::mutex stateMu_;
  std::condition_variable stateCv_;
  bool stop_ = false;
  bool pause_ = true;
  bool aSuspended_ = true, bSuspended_ = true;
  bool shutDown_ = false;
  std::thread a_, b_;
};

// The recorder over a capture device. The device's own thread fills the buffers handed to it,
// in order, and reports each full one.
class CWaveRecorder : public CWaveIOBase {
 public:
  explicit CWaveRecorder(std::shared_ptr<CaptureDevice> device);
  ~CWaveRecorder() override;

  CaptureDevice& device() { return *device_; }

 protected:
  void AddBuffer(WaveBuffer* buffer) override;
  void ResetHeader(WaveBuffer* buffer) override;
  void DeliverBuffer(WaveBuffer* buffer) override;
  bool OpenDevice() override;
  void CloseDevice() override;
  void StartDevice() override;
  void StopDevice() override;
  void ResetDevice() override;

 private:
  void RunDevice();

  std::shared_ptr<CaptureDevice> device_;
  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<WaveBuffer*> pending_;
  bool open_ = false, running_ = false, closing_ = false;
  bool filling_ = false;    // the device thread is inside a buffer
  std::uint64_t resets_ = 0;  // a reset asks the thread to give back the buffer it fills
  std::thread thread_;
};

}  // namespace zintra::voice
