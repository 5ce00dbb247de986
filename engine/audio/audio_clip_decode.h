#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_buffer.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_decoder.h"
#include "engine/core/async_operation.h"
#include "engine/core/result.h"

namespace engine {

// A clip read and checked (and decoded, when short) on a worker thread of its own, so a three-minute song
// costs the frame loop nothing. Routines wait on it (Wait::For); the main thread then takes the clip, which
// is made there because objects enter the handle table on the main thread only. Destroying the operation
// calls the decode off and waits for the worker, which gives up within one chunk of input.
class AudioClipDecode : public AsyncOperation {
 public:
  using Read = std::function<Result<std::vector<uint8_t>>()>;
  // What the worker runs: the content of the clip, made under the control of the operation.
  using Work = std::function<Result<AudioClipContent>(const AudioDecodeControl&)>;

  // The bytes `read` gives, read and checked.
  AudioClipDecode(std::string name, Read read, AudioDecodeLimits limits);
  AudioClipDecode(std::string name, Work work);
  ~AudioClipDecode() override;
  AudioClipDecode(const AudioClipDecode&) = delete;
  AudioClipDecode& operator=(const AudioClipDecode&) = delete;

  bool IsDone() const override { return done_.load(std::memory_order_acquire); }
  // The share of the input decoded so far.
  float Progress() const override;
  // Loading, then Loaded or Failed; Unloaded once the clip was taken.
  AudioClipLoadState LoadState() const;
  // Why it failed; empty otherwise.
  std::string ErrorMessage() const;

  // The clip, once; a failure while the decode runs, after it failed or once the clip was taken.
  Result<std::unique_ptr<AudioClip>> TakeClip();

 private:
  std::string name_;
  Result<AudioClipContent> result_{Error{"audio: still decoding"}};
  bool taken_ = false;
  std::atomic<float> progress_{0};
  std::atomic<bool> cancel_{false};
  std::atomic<bool> done_{false};
  std::thread worker_;  // last: it starts once the state it writes exists
};

}  // namespace engine
