/*
 * Runs one clip's decode on a thread that the constructor starts, and hands the outcome to the
 * owner. The worker writes result_ and then sets done_; the owner reads result_ only once IsDone()
 * holds, so it needs no lock. Progress and cancellation cross between the threads through atomics
 * in the meantime.
 */
#include "engine/audio/audio_clip_decode.h"

#include <exception>

namespace engine {

AudioClipDecode::AudioClipDecode(std::string name, Read read, AudioDecodeLimits limits)
    : AudioClipDecode(std::move(name), [read = std::move(read), limits](const AudioDecodeControl& control) {
        // Called on the worker, so a slow read does not hold up whoever constructs the operation.
        auto bytes = read();
        if (!bytes) return Result<AudioClipContent>(Error{bytes.ErrorMessage()});
        return ReadAudioClipContent(std::move(bytes).Value(), limits, control);
      }) {}

AudioClipDecode::AudioClipDecode(std::string name, Work work)
    : name_(std::move(name)), worker_([this, work = std::move(work)] {
        try {
          result_ = work(AudioDecodeControl{&progress_, &cancel_});
        } catch (const std::exception& e) {  // bad_alloc of a huge file: a failure, not a crash
          result_ = Error{std::string("audio: decode failed: ") + e.what()};
        }
        // Comes last, after success and failure alike: the release pairs with the acquire in
        // IsDone(), so whoever sees true also sees the finished result_.
        done_.store(true, std::memory_order_release);
      }) {}

AudioClipDecode::~AudioClipDecode() {
  cancel_.store(true, std::memory_order_relaxed);
  // The worker writes to members of this object, so they must outlive it.
  if (worker_.joinable()) worker_.join();
}

float AudioClipDecode::Progress() const {
  return IsDone() ? 1.0f : progress_.load(std::memory_order_relaxed);
}

AudioClipLoadState AudioClipDecode::LoadState() const {
  if (!IsDone()) return AudioClipLoadState::Loading;
  if (taken_) return AudioClipLoadState::Unloaded;
  return result_.Ok() ? AudioClipLoadState::Loaded : AudioClipLoadState::Failed;
}

std::string AudioClipDecode::ErrorMessage() const {
  return IsDone() && !result_.Ok() ? result_.ErrorMessage() : std::string();
}

Result<std::unique_ptr<AudioClip>> AudioClipDecode::TakeClip() {
  if (!IsDone()) return Error{"audio: '" + name_ + "' is still decoding"};
  if (!result_.Ok()) return Error{result_.ErrorMessage()};
  if (taken_) return Error{"audio: the clip of '" + name_ + "' was already taken"};
  taken_ = true;
  if (worker_.joinable()) worker_.join();
  return std::make_unique<AudioClip>(name_, std::move(result_).Value());
}

}  // namespace engine
