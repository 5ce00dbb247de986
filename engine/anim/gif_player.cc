/*
 * Turns GIF bytes into timed sprites and steps them on their renderers. Play queues a request,
 * StartNext hands the front one to a worker thread, and Collect, polled from Update, takes the
 * result back and has Install make a GifPlayback of it. The worker gets its own bytes and limits
 * and touches neither the queue nor the playbacks, so there is no lock. A front request with a
 * valid future is the running decode; whatever pops it must go on to start the next one, or the
 * queue stalls.
 */
#include "engine/anim/gif_player.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/image/image.h"

namespace engine {

GifPlayback::GifPlayback(const GifAnimation& animation, float pixelsPerUnit)
    : width_(animation.width), height_(animation.height), loopCount_(animation.loopCount) {
  for (const GifFrame& frame : animation.frames) {
    Image image;
    image.width = frame.width;
    image.height = frame.height;
    image.pixels = frame.rgba;
    // Textures are held by pointer, so the raw pointer given to each sprite stays good while the
    // vector grows.
    textures_.push_back(Texture2D::FromImage(image));
    sprites_.push_back(Sprite::Create(
        textures_.back().get(), Rect(0, 0, static_cast<float>(frame.width), static_cast<float>(frame.height)),
        {0.5f, 0.5f}, pixelsPerUnit));
    // A frame starts at the sum of the delays before it: delays 0.1, 0.2 and 0.1 give starts 0,
    // 0.1 and 0.3 and a length of 0.4.
    starts_.push_back(length_);
    length_ += frame.delaySeconds;
  }
}

Sprite* GifPlayback::FrameSprite(int index) const {
  return index >= 0 && index < FrameCount() ? sprites_[index].get() : nullptr;
}

float GifPlayback::FrameDelay(int index) const {
  if (index < 0 || index >= FrameCount()) return 0;
  return (index + 1 < FrameCount() ? starts_[index + 1] : length_) - starts_[index];
}

void GifPlayback::Restart(SpriteRenderer* renderer, float alreadyRun) {
  if (renderer) renderer_ = renderer;
  passTime_ = 0;
  pass_ = 0;
  frame_ = 0;
  // Without frames it never plays, so MoveOn can count on at least one.
  playing_ = !sprites_.empty();
  restartedFrame_ = Time::FrameCount();
  if (playing_ && alreadyRun > 0)
    MoveOn(alreadyRun * speed_);
  else
    Show();
}

void GifPlayback::Advance(float scaledDelta, float unscaledDelta) {
  if (!playing_ || restartedFrame_ == Time::FrameCount()) return;
  MoveOn((unscaledTime_ ? unscaledDelta : scaledDelta) * speed_);
}

void GifPlayback::MoveOn(float seconds) {
  passTime_ += seconds;
  // One step may cross several passes: with a length of 0.5, a clock at 1.2 counts 2 passes and
  // keeps 0.2.
  if (length_ > 0 && passTime_ >= length_) {
    const float done = std::floor(passTime_ / length_);
    passTime_ -= done * length_;
    pass_ += static_cast<int64_t>(done);
  }
  // The loop block's count: 0 repeats forever, n plays n more times, none plays once.
  const int64_t passes = loopCount_ < 0 ? 1 : loopCount_ + 1;
  // A pass without length has no time to look up, so it ends at once on the last frame, even when
  // the file asks to repeat forever.
  if (length_ <= 0 || (loopCount_ != 0 && pass_ >= passes)) {
    playing_ = false;
    frame_ = FrameCount() - 1;
  } else {
    // The frame is the last one whose start is not after the clock: with starts 0, 0.1 and 0.3, a
    // clock at 0.15 finds 0.3 and steps back to frame 1. Of frames with equal starts the last is
    // taken, so one with no delay is skipped.
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), passTime_);
    frame_ = std::clamp(static_cast<int>(after - starts_.begin()) - 1, 0, FrameCount() - 1);
  }
  Show();
}

void GifPlayback::Show() {
  if (SpriteRenderer* renderer = renderer_.Get(); renderer && !sprites_.empty())
    renderer->SetSprite(sprites_[frame_].get());
}

GifPlayer::GifPlayer(World& world) : world_(world) {
  // The hook holds a bare `this`, so the destructor has to remove it.
  hook_ = world.AddPhaseHook(World::Phase::AfterRoutines, [this] {
    const TimeState& time = Time::State();
    Update(static_cast<float>(time.deltaTime), static_cast<float>(time.unscaledDeltaTime));
  });
}

GifPlayer::~GifPlayer() {
  world_.RemovePhaseHook(hook_);
}

void GifPlayer::Report(const Request& request, const std::string& message) {
  Log::Warning("GIF '" + request.name + "': " + message);
  if (request.onError) Guarded("GIF error callback", [&] { request.onError(message); });
}

// Skips dropped requests, so a name cleared during its decode can be queued afresh.
GifPlayer::Request* GifPlayer::FindPending(std::string_view name) {
  for (Request& request : pending_)
    if (request.name == name && !request.dropped) return &request;
  return nullptr;
}

void GifPlayer::Play(std::span<const uint8_t> bytes, SpriteRenderer* renderer, const std::string& name,
                     ProgressCallback onProgress, ErrorCallback onError) {
  // A known name is found by name alone: `bytes` is not looked at, not even for its size.
  if (auto it = playbacks_.find(name); it != playbacks_.end()) {
    it->second->Restart(renderer);
    if (onProgress) Guarded("GIF progress callback", [&] { onProgress(1); });
    return;
  }
  if (Request* waiting = FindPending(name)) {
    // The earlier callbacks are replaced without being called, and the bytes queued first are the
    // ones decoded. Setting `play` undoes a Stop made while waiting.
    waiting->renderer = renderer;
    waiting->onProgress = std::move(onProgress);
    waiting->onError = std::move(onError);
    waiting->play = true;
    return;
  }
  Request request;
  request.name = name;
  request.renderer = renderer;
  request.onProgress = std::move(onProgress);
  request.onError = std::move(onError);
  if (bytes.size() > limits_.maxBytes) {
    Report(request, "file of " + std::to_string(bytes.size()) + " bytes is over the cap of " +
                        std::to_string(limits_.maxBytes));
    return;
  }
  // Copied because the decode outlives this call, and only after the size check.
  request.bytes.assign(bytes.begin(), bytes.end());
  pending_.push_back(std::move(request));
  StartNext();
}

void GifPlayer::StartNext() {
  // Does nothing while the front decode runs, so it can be called after every change of the queue.
  // The loop goes round again only when a thread could not be started.
  while (!pending_.empty() && !pending_.front().decode.valid()) {
    Request& front = pending_.front();
    try {
      front.decode = std::async(std::launch::async, [bytes = std::move(front.bytes), limits = limits_] {
        return GifDecoder::Decode(bytes, limits);
      });
    } catch (const std::exception& e) {
      // Taken off the queue before the report, so an error callback that calls Play meets a queue
      // without the failed request.
      Request failed = std::move(front);
      pending_.pop_front();
      Report(failed, std::string("cannot start decoding: ") + e.what());
      continue;
    }
    if (front.onProgress) Guarded("GIF progress callback", [&] { front.onProgress(0); });
    return;
  }
}

bool GifPlayer::Collect(bool wait) {
  if (pending_.empty() || !pending_.front().decode.valid()) return false;
  if (!wait && pending_.front().decode.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return false;
  // Popped before Install runs any callback. If such a callback calls Play and starts a decode,
  // the StartNext below finds it running and leaves it.
  Request done = std::move(pending_.front());
  pending_.pop_front();
  Result<GifAnimation> decoded = done.decode.get();
  Install(done, decoded);
  StartNext();
  return true;
}

void GifPlayer::Install(const Request& done, const Result<GifAnimation>& decoded) {
  if (done.dropped) return;
  if (!decoded) return Report(done, decoded.ErrorMessage());
  if (decoded.Value().frames.empty()) return Report(done, "no frames");
  auto playback = std::make_unique<GifPlayback>(decoded.Value(), pixelsPerUnit_);
  playback->SetName(done.name);
  GifPlayback* installed = playback.get();
  playbacks_[done.name] = std::move(playback);
  if (done.play) {
    installed->Restart(done.renderer.Get());
    if (done.onProgress) Guarded("GIF progress callback", [&] { done.onProgress(1); });
  }
}

void GifPlayer::Update(float scaledDelta, float unscaledDelta) {
  // Playbacks move first: Collect may run callbacks that add or clear names, which must not happen
  // inside this loop over the map.
  for (auto& [name, playback] : playbacks_) playback->Advance(scaledDelta, unscaledDelta);
  Collect(false);
}

void GifPlayer::FinishPending() {
  // Each Collect starts the next decode, so this ends when the queue is empty; failed and dropped
  // requests count as collected too.
  while (Collect(true)) {
  }
}

void GifPlayer::Stop(std::string_view name) {
  if (GifPlayback* playback = Get(name)) playback->Stop();
  if (Request* waiting = FindPending(name)) waiting->play = false;
}

GifPlayback* GifPlayer::Get(std::string_view name) const {
  auto it = playbacks_.find(name);
  return it == playbacks_.end() ? nullptr : it->second.get();
}

bool GifPlayer::IsDecoding(std::string_view name) const {
  return std::any_of(pending_.begin(), pending_.end(),
                     [&](const Request& r) { return r.name == name && !r.dropped; });
}

void GifPlayer::Clear(std::string_view name) {
  if (auto it = playbacks_.find(name); it != playbacks_.end()) playbacks_.erase(it);
  // Looks at the whole queue, since a dropped decode and a newer request can share the name.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->name != name) {
      ++it;
    } else if (it->decode.valid()) {
      // A running decode cannot be stopped; its result is dropped when it is collected.
      it->dropped = true;
      ++it;
    } else {
      it = pending_.erase(it);
    }
  }
}

void GifPlayer::ClearAll() {
  playbacks_.clear();
  // Running decodes stay in the queue because destroying a future from std::async would block
  // until its thread is done.
  std::erase_if(pending_, [](const Request& r) { return !r.decode.valid(); });
  for (Request& r : pending_) r.dropped = true;
}

}  // namespace engine
