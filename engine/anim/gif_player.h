#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/formats/gif_decoder.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace engine {

// A decoded GIF and its playback on one sprite renderer: a texture and sprite per frame (owned here),
// shown for the frame's delay / speed. The file's loop count decides the passes: 0 forever, n → n + 1,
// none → 1; after the last pass it stops on the last frame.
class GifPlayback : public Object {
 public:
  GifPlayback(const GifAnimation& animation, float pixelsPerUnit);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int FrameCount() const { return static_cast<int>(sprites_.size()); }
  Sprite* FrameSprite(int index) const;
  float FrameDelay(int index) const;
  int LoopCount() const { return loopCount_; }
  // One pass, in seconds.
  float TimeLength() const { return length_; }

  // From the first frame, on `renderer` (null: the one it had); with `alreadyRun`, as started that many
  // seconds of its clock before this frame's time, which this frame's advance then does not add again.
  void Restart(SpriteRenderer* renderer = nullptr, float alreadyRun = 0);
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  int CurrentFrame() const { return frame_; }
  // Seconds since the start, every pass counted.
  float Time() const { return static_cast<float>(pass_) * length_ + passTime_; }
  SpriteRenderer* Renderer() const { return renderer_.Get(); }

  // Playback rate; negative counts as 0.
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed > 0 ? speed : 0; }
  // Real time rather than game time (so it moves on while the game is paused).
  bool UsesUnscaledTime() const { return unscaledTime_; }
  void SetUseUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

  void Advance(float scaledDelta, float unscaledDelta);

 private:
  // Moves the clock on by `seconds` of playback and shows the frame there.
  void MoveOn(float seconds);
  void Show();

  int width_, height_;
  int loopCount_;
  std::vector<std::unique_ptr<Texture2D>> textures_;
  std::vector<std::unique_ptr<Sprite>> sprites_;
  std::vector<float> starts_;  // each frame's start within a pass
  float length_ = 0;

  Ref<SpriteRenderer> renderer_;
  bool playing_ = false;
  // Kept as whole passes and time into the current one, so endless loops keep their precision.
  int64_t pass_ = 0;
  float passTime_ = 0;
  float speed_ = 1;
  bool unscaledTime_ = false;
  int frame_ = 0;
  int64_t restartedFrame_ = -1;
};

// Plays GIFs on sprite renderers by name, one per World. A new name is decoded on a worker thread, one
// decode at a time (later ones wait in order); once decoded it plays at once. Playing a name that is
// already decoded restarts it without decoding; one still waiting or decoding takes the newest renderer
// and callbacks. Progress is 0 when the decode starts and 1 when playback starts. Files over the caps
// (bytes, canvas size, frame count, decoded size) and broken files are reported through onError and
// logged; nothing is kept for them. Callbacks run on the main thread, guarded.
class GifPlayer : public WorldService {
 public:
  using ProgressCallback = std::function<void(float)>;
  using ErrorCallback = std::function<void(const std::string&)>;

  explicit GifPlayer(World& world);
  ~GifPlayer() override;
  GifPlayer(const GifPlayer&) = delete;
  GifPlayer& operator=(const GifPlayer&) = delete;

  void Play(std::span<const uint8_t> bytes, SpriteRenderer* renderer, const std::string& name,
            ProgressCallback onProgress = {}, ErrorCallback onError = {});
  // Stops the playback; a name still waiting or decoding is kept once decoded, but not played.
  void Stop(std::string_view name);
  // Null until decoded.
  GifPlayback* Get(std::string_view name) const;
  // Forgets the name: its frames are freed and a waiting or running decode of it is dropped.
  void Clear(std::string_view name);
  void ClearAll();

  bool IsDecoding(std::string_view name) const;
  size_t PendingCount() const { return pending_.size(); }
  // Blocks until every waiting decode is done and installed (loading screens, shutdown, tests).
  void FinishPending();

  const GifLimits& Limits() const { return limits_; }
  void SetLimits(const GifLimits& limits) { limits_ = limits; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  void SetPixelsPerUnit(float pixelsPerUnit) { pixelsPerUnit_ = pixelsPerUnit; }

  // The frame's work: moves every playback on, then installs a finished decode. Called by the World.
  void Update(float scaledDelta, float unscaledDelta);

 private:
  struct Request {
    std::string name;
    std::vector<uint8_t> bytes;
    Ref<SpriteRenderer> renderer;
    ProgressCallback onProgress;
    ErrorCallback onError;
    bool play = true;
    bool dropped = false;                      // cleared while decoding: the result is thrown away
    std::future<Result<GifAnimation>> decode;  // valid once started
  };

  Request* FindPending(std::string_view name);
  void StartNext();
  // Installs the front request when its decode is done (or at once with `wait`); true when it did.
  bool Collect(bool wait);
  void Install(const Request& done, const Result<GifAnimation>& decoded);
  static void Report(const Request& request, const std::string& message);

  World& world_;
  int hook_ = 0;
  GifLimits limits_;
  float pixelsPerUnit_ = Sprite::kDefaultPixelsPerUnit;
  std::map<std::string, std::unique_ptr<GifPlayback>, std::less<>> playbacks_;
  std::deque<Request> pending_;  // the front one is decoding
};

}  // namespace engine
