/*
 * Moves capture buffers between free, ready and queued lists with two worker threads and a device
 * thread. The workers exist from construction but begin paused, and only Start lets them run. Stop
 * parks both before the device is reset and its buffers are drained to the sink. CWaveRecorder's
 * own thread reads the capture device into the buffers handed to it, one after another, and
 * signals each full buffer. The most derived destructor must call Shutdown while its device
 * members still exist.
 */
#include "voice/wave_recorder.h"

#include <algorithm>
#include <chrono>

namespace zintra::voice {
namespace {
constexpr auto kCycle = std::chrono::milliseconds(20);
constexpr int kBufferCount = 8;
}  // namespace

CWaveIOBase::CWaveIOBase() {
  // pause_ and the suspended flags start true, so both workers wait in Cycle until Start clears
  // them.
  a_ = std::thread([this] { RunHandOver(); });
  b_ = std::thread([this] { RunDelivery(); });
}

CWaveIOBase::~CWaveIOBase() {
  // The most derived class has shut down already; this only ends workers it left behind.
  {
    std::lock_guard lock(stateMu_);
    stop_ = true;
  }
  stateCv_.notify_all();
  if (a_.joinable()) a_.join();
  if (b_.joinable()) b_.join();
}

void CWaveIOBase::Shutdown() {
  {
    std::lock_guard lock(stateMu_);
    // shutDown_ makes repeated calls do nothing.
    if (shutDown_) return;
    shutDown_ = true;
  }
  // The sink is released before stop_ is set. Stop inside it waits for both workers to report
  // suspended, and setting stop_ first would end that wait early.
  ReleaseSink();
  {
    std::lock_guard lock(stateMu_);
    stop_ = true;
    pause_ = false;
    // Clearing the flags wakes any suspended worker, and stop_ then ends it.
    aSuspended_ = bSuspended_ = false;
  }
  stateCv_.notify_all();
  if (a_.joinable()) a_.join();
  if (b_.joinable()) b_.join();
}

void CWaveIOBase::ReleaseSink() {
  if (!sink_) return;
  // Stop delivers the device's buffers while the sink is still set; only then is the device closed
  // and the sink dropped.
  Stop();
  CloseDevice();
  sink_ = nullptr;
  FreeBuffers();
}

void CWaveIOBase::FreeBuffers() {
  // All four locks are taken together, so no worker sees a list while its buffers are freed.
  std::scoped_lock lock(freeMu_, readyMu_, queuedMu_, completedMu_);
  free_.clear();
  ready_.clear();
  queued_.clear();
  completed_ = 0;
  buffers_.clear();
}

bool CWaveIOBase::SetSink(CWaveDataStore* sink) {
  ReleaseSink();
  if (!sink) return true;
  sink_ = sink;
  std::uint32_t rate = 0;
  std::uint16_t bits = 0, channels = 0;
  sink->GetFormat(rate, bits, channels);
  format_.tag = 1;
  format_.channels = channels;
  format_.sampleRate = rate;
  format_.bitsPerSample = bits;
  // Example: 44100 Hz, 16 bits, 2 channels gives blockAlign 4 and 176400 bytes per second. Buffers
  // are then (176400 / 20) * 2 = 17640 bytes, 100 ms.
  format_.blockAlign = static_cast<std::uint16_t>(bits / 8 * channels);
  format_.bytesPerSecond = format_.blockAlign * rate;
  bufferSize_ = (format_.bytesPerSecond / 20) * 2;
  {
    std::lock_guard lock(freeMu_);
    for (int i = 0; i < kBufferCount; ++i) {
      auto buffer = std::make_unique<WaveBuffer>();
      buffer->data.resize(bufferSize_);
      free_.push_back(buffer.get());
      buffers_.push_back(std::move(buffer));
    }
  }
  // The buffers stay allocated even when opening fails.
  return OpenDevice();
}

bool CWaveIOBase::Start() {
  if (!sink_) return false;
  {
    std::lock_guard lock(stateMu_);
    // Workers are woken only if they were paused; otherwise Start just starts the device again.
    if (pause_) {
      pause_ = false;
      aSuspended_ = bSuspended_ = false;
    }
  }
  stateCv_.notify_all();
  StartDevice();
  return true;
}

void CWaveIOBase::Stop() {
  {
    std::unique_lock lock(stateMu_);
    pause_ = true;
    stateCv_.notify_all();
    // Waits until both workers have parked in Cycle, so neither moves a buffer during the reset
    // below.
    stateCv_.wait(lock, [&] { return stop_ || (aSuspended_ && bSuspended_); });
  }
  ResetDevice();
  {
    std::scoped_lock lock(freeMu_, readyMu_);
    // Ready buffers never reached the device, so they return to free unfilled.
    for (WaveBuffer* b : ready_) free_.push_back(b);
    ready_.clear();
  }
  {
    std::lock_guard lock(completedMu_);
    // The queued buffers are delivered directly below, so earlier completions must not be matched
    // against buffers queued later.
    completed_ = 0;
  }
  std::deque<WaveBuffer*> queued;
  {
    std::lock_guard lock(queuedMu_);
    // Swapped out under the lock and delivered outside it, so the sink's write does not hold
    // queuedMu_.
    queued.swap(queued_);
  }
  for (WaveBuffer* b : queued) {
    DeliverBuffer(b);
    std::lock_guard lock(freeMu_);
    free_.push_back(b);
  }
}

void CWaveIOBase::BufferDone() {
  // Each count pairs with the oldest queued buffer in RunDelivery, which relies on the device
  // filling buffers in the order they were added.
  std::lock_guard lock(completedMu_);
  ++completed_;
}

bool CWaveIOBase::Cycle(bool& suspendedFlag) {
  std::unique_lock lock(stateMu_);
  for (;;) {
    if (stop_) return false;
    if (pause_) {
      suspendedFlag = true;
      stateCv_.notify_all();
      stateCv_.wait(lock, [&] { return stop_ || !suspendedFlag; });
      continue;
    }
    // The 20 ms timeout returns true. A pause wakes it early and loops into the suspend branch,
    // and stop_ ends it.
    if (!stateCv_.wait_for(lock, kCycle, [&] { return stop_ || pause_; })) return true;
  }
}

void CWaveIOBase::RunHandOver() {
  // Moves at most one buffer per cycle. AddBuffer runs before the buffer joins queued_, in the
  // same order, so queued_ mirrors the device's order.
  while (Cycle(aSuspended_)) {
    std::lock_guard ready(readyMu_);
    if (ready_.empty()) continue;
    WaveBuffer* b = ready_.front();
    ready_.pop_front();
    AddBuffer(b);
    std::lock_guard queued(queuedMu_);
    queued_.push_back(b);
  }
}

void CWaveIOBase::RunDelivery() {
  while (Cycle(bSuspended_)) {
    {
      // Prepares at most one free buffer per cycle. A zero length from ResetHeader leaves it in
      // free_.
      std::lock_guard free(freeMu_);
      if (!free_.empty()) {
        WaveBuffer* b = free_.front();
        ResetHeader(b);
        if (b->length != 0) {
          free_.pop_front();
          std::lock_guard ready(readyMu_);
          ready_.push_back(b);
        }
      }
    }
    // Every buffer the device has filled since the last cycle, oldest first.
    for (;;) {
      WaveBuffer* b = nullptr;
      {
        std::lock_guard queued(queuedMu_);
        std::lock_guard completed(completedMu_);
        // Stops when there are no completions left or nothing is queued.
        if (completed_ <= 0 || queued_.empty()) break;
        b = queued_.front();
        queued_.pop_front();
        --completed_;
      }
      // Delivered without queuedMu_ or completedMu_ held, so the sink's write does not block
      // worker A.
      DeliverBuffer(b);
      std::lock_guard free(freeMu_);
      free_.push_back(b);
    }
  }
}

CWaveRecorder::CWaveRecorder(std::shared_ptr<CaptureDevice> device) : device_(std::move(device)) {}

// Called here because Shutdown reaches the device overrides, which are gone once this destructor
// ends.
CWaveRecorder::~CWaveRecorder() { Shutdown(); }

void CWaveRecorder::AddBuffer(WaveBuffer* buffer) {
  std::lock_guard lock(mu_);
  buffer->prepared = true;
  buffer->done = false;
  buffer->bytesRecorded = 0;
  // The device thread fills pending_ from its front, in the order buffers were added.
  pending_.push_back(buffer);
  cv_.notify_all();
}

void CWaveRecorder::ResetHeader(WaveBuffer* buffer) {
  buffer->bytesRecorded = 0;
  buffer->prepared = false;
  buffer->done = false;
  // Takes the size SetSink computed, so a buffer is never refilled past its data.
  buffer->length = bufferSize_;
}

void CWaveRecorder::DeliverBuffer(WaveBuffer* buffer) {
  // Only the recorded bytes are written, so a buffer cut short by a reset delivers just its filled
  // part.
  if (sink_ && buffer->bytesRecorded) sink_->Write(buffer->data.data(), buffer->bytesRecorded);
  buffer->prepared = false;
}

bool CWaveRecorder::OpenDevice() {
  CloseDevice();
  // The device is opened with the rate and channel count only.
  if (!device_->Open(format_.sampleRate, format_.channels)) return false;
  std::lock_guard lock(mu_);
  open_ = true;
  closing_ = false;
  running_ = false;
  // The thread starts idle with running_ false and waits for StartDevice.
  thread_ = std::thread([this] { RunDevice(); });
  return true;
}

void CWaveRecorder::CloseDevice() {
  {
    std::lock_guard lock(mu_);
    if (!open_) return;
    closing_ = true;
    running_ = false;
  }
  cv_.notify_all();
  // The thread is joined before the device closes, so no Read is in progress on a closed device.
  if (thread_.joinable()) thread_.join();
  device_->Close();
  std::lock_guard lock(mu_);
  open_ = false;
  pending_.clear();
}

void CWaveRecorder::StartDevice() {
  std::lock_guard lock(mu_);
  // Does nothing if the device was never opened or is closed.
  if (open_) running_ = true;
  cv_.notify_all();
}

void CWaveRecorder::StopDevice() {
  std::lock_guard lock(mu_);
  running_ = false;
}

void CWaveRecorder::ResetDevice() {
  std::unique_lock lock(mu_);
  running_ = false;
  // Bumping resets_ tells the device thread to abandon the buffer it is filling after its current
  // piece.
  ++resets_;
  cv_.notify_all();
  // Once filling_ is false, the device thread is out of every buffer, so they can all be given
  // back.
  cv_.wait(lock, [&] { return !filling_; });
  // Every buffer comes back, the one under way with what it holds.
  for (WaveBuffer* b : pending_) b->done = true;
  pending_.clear();
}

void CWaveRecorder::RunDevice() {
  // Read in pieces of 20 ms, so a stop or a reset never waits for a whole buffer.
  const std::size_t piece = std::max<std::size_t>(format_.bytesPerSecond / 50 / format_.blockAlign, 1) * format_.blockAlign;
  for (;;) {
    WaveBuffer* b = nullptr;
    std::uint64_t resetsSeen = 0;
    {
      std::unique_lock lock(mu_);
      cv_.wait(lock, [&] { return closing_ || (running_ && !pending_.empty()); });
      if (closing_) break;
      b = pending_.front();
      filling_ = true;
      // Noted so that a reset during this fill can be detected.
      resetsSeen = resets_;
    }
    bool cut = false;
    // Reads without mu_ held, so stops and resets can take the lock between pieces.
    while (b->bytesRecorded < b->length) {
      const std::size_t n =
          device_->Read(b->data.data() + b->bytesRecorded, std::min(piece, b->length - b->bytesRecorded));
      b->bytesRecorded += n;
      std::lock_guard lock(mu_);
      if (closing_ || !running_ || resets_ != resetsSeen) {
        cut = true;
        break;
      }
    }
    {
      std::lock_guard lock(mu_);
      filling_ = false;
      // A buffer cut only by running_ going false stays at the front and resumes from
      // bytesRecorded later. One cut by a reset or a close is cleared there.
      if (!cut) {
        pending_.pop_front();
        b->done = true;
      }
    }
    // Wakes ResetDevice, which waits for filling_ to drop.
    cv_.notify_all();
    // Only a full buffer counts as completed, and it is reported outside mu_.
    if (!cut) BufferDone();
  }
  std::lock_guard lock(mu_);
  filling_ = false;
  cv_.notify_all();
}

}  // namespace zintra::voice
