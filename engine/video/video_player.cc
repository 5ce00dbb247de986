/*
 * Takes a video from preparation on a worker to pictures in a texture. Prepare starts the worker
 * or records an error; Update polls until CompletePreparation sets prepared_, and from then on
 * lets Advance move time_ and ShowFrame turn it into a picture. SyncTrack goes the other way and
 * puts the sound where time_ is. Stop is the reset shared by failures, source changes and
 * disabling. Event handlers may stop or destroy the player, so code that goes on after an event
 * first checks a Ref to itself and prepared_.
 */
#include "engine/video/video_player.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/culture.h"
#include "engine/text/number_format.h"
#include "engine/video/local_media.h"

namespace engine {

namespace {

// Frame times are sums of frame deltas: a time a hair short of a frame's start still shows that frame.
constexpr double kFrameEpsilon = 1e-6;

static_assert(sizeof(Color32) == 4, "rows are copied as bytes");

// Textures list rows from the bottom; images from the top.
std::vector<Color32> RowsFromBottom(const Image& image) {
  // The cast comes first so that the product is computed in size_t and not in int.
  std::vector<Color32> pixels(static_cast<size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y)
    std::memcpy(&pixels[static_cast<size_t>(y) * image.width], image.At(0, image.height - 1 - y),
                static_cast<size_t>(image.width) * 4);
  return pixels;
}

// Expects `pixels` in the bottom-up order of RowsFromBottom. The texture is resized only when the
// size differs, so a running video reuses its storage.
void ShowIn(Texture2D& texture, const Image& image, std::span<const Color32> pixels) {
  if (texture.Width() != image.width || texture.Height() != image.height)
    texture.Resize(image.width, image.height);
  texture.SetPixels32(pixels);
  texture.Apply();
}

// The invariant culture keeps the decimal point the same on every machine: 2.5 gives "2.5 s".
std::string Seconds(double seconds) {
  return NumberFormat::ToString(seconds, CultureInfo::Invariant()) + " s";
}

}  // namespace

// Preparation, playback state, output texture, draw source and event handlers are left at their
// defaults, so the copy shares none of them with `other`.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other),
      source_(other.source_),
      clip_(other.clip_),
      url_(other.url_),
      playOnAwake_(other.playOnAwake_),
      looping_(other.looping_),
      speed_(other.speed_),
      prepareTimeout_(other.prepareTimeout_),
      renderMode_(other.renderMode_),
      targetCamera_(other.targetCamera_),
      targetTexture_(other.targetTexture_),
      targetAudio_(other.targetAudio_) {}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Describe(TypeBuilder<VideoPlayer>& type) {
  type.Field("source", &VideoPlayer::source_)
      .Field("clip", &VideoPlayer::clip_)
      .Field("url", &VideoPlayer::url_)
      .Field("playOnAwake", &VideoPlayer::playOnAwake_)
      .Field("isLooping", &VideoPlayer::looping_)
      .Field("playbackSpeed", &VideoPlayer::speed_)
      .Field("prepareTimeout", &VideoPlayer::prepareTimeout_)
      .Field("renderMode", &VideoPlayer::renderMode_)
      .Field("targetCamera", &VideoPlayer::targetCamera_)
      .Field("targetTexture", &VideoPlayer::targetTexture_)
      .Field("targetAudioSource", &VideoPlayer::targetAudio_)
      .Operation("Prepare", &VideoPlayer::Prepare)
      .Operation("Play", &VideoPlayer::Play)
      .Operation("Pause", &VideoPlayer::Pause)
      .Operation("Stop", &VideoPlayer::Stop);
}

// Setting the same source again returns early and leaves playback alone; SetClip and SetUrl do the
// same.
void VideoPlayer::SetSource(VideoSource source) {
  if (source == source_) return;
  Stop();
  source_ = source;
}

void VideoPlayer::SetClip(VideoClip* clip) {
  if (clip_ == Ref<VideoClip>(clip)) return;
  Stop();
  clip_ = clip;
}

void VideoPlayer::SetUrl(std::string url) {
  if (url == url_) return;
  Stop();
  url_ = std::move(url);
}

VideoClip* VideoPlayer::CurrentClip() const {
  return current_.Get();
}

// Falls back to the set clip so that rate, length and frame count can be asked before preparing. A
// URL has no clip until it has been opened, so those then read 0.
VideoClip* VideoPlayer::KnownClip() const {
  if (VideoClip* current = current_.Get()) return current;
  return source_ == VideoSource::VideoClip ? clip_.Get() : nullptr;
}

bool VideoPlayer::HasSource() const {
  return source_ == VideoSource::Url ? !url_.empty() : clip_.IsAlive();
}

double VideoPlayer::ClipLength() const {
  const VideoClip* clip = KnownClip();
  return clip ? clip->Length() : 0;
}

double VideoPlayer::Length() const {
  const VideoClip* clip = current_.Get();
  return prepared_ && clip ? clip->Length() : 0;
}

double VideoPlayer::FrameRate() const {
  const VideoClip* clip = KnownClip();
  return clip ? clip->FrameRate() : 0;
}

int VideoPlayer::FrameCount() const {
  const VideoClip* clip = KnownClip();
  return clip ? clip->FrameCount() : 0;
}

// At 30 fps, 0.09999999 s is 2.9999997 frames; the epsilon lifts that over 3, so frame 3 is
// chosen. The result is not limited to the clip's frames: Advance recognises the end by an index
// at or past the count, and ShowFrame clamps.
int VideoPlayer::FrameAt(double seconds) const {
  const double frame = std::floor(seconds * FrameRate() + kFrameEpsilon);
  // Clamped while still a double, because converting an out-of-range double to int is undefined.
  return static_cast<int>(std::clamp(frame, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

// NaN and infinity are ignored. Before preparation the length may be unknown, so the time is only
// stored and CompletePreparation limits it.
void VideoPlayer::SetTime(double seconds) {
  if (!std::isfinite(seconds)) return;
  seconds = std::max(0.0, seconds);
  if (!prepared_) {
    time_ = seconds;
    return;
  }
  time_ = std::min(seconds, Length());
  // Only marks the seek; the next Update shows the picture and then raises the event, so several
  // seeks within one frame end in a single SeekCompleted.
  seekPending_ = true;
  SyncTrack();
}

// Frame 45 at 30 fps becomes 1.5 s, which FrameAt maps back to 45. Without a known rate, as for a
// URL not yet opened, the call does nothing.
void VideoPlayer::SetFrame(int frame) {
  const double rate = FrameRate();
  if (rate > 0) SetTime(std::max(frame, 0) / rate);
}

void VideoPlayer::SetPlaybackSpeed(float speed) {
  speed_ = std::isfinite(speed) ? std::clamp(speed, 0.0f, kMaxPlaybackSpeed) : 1.0f;
  if (AudioSource* track = audio_.Get()) track->SetPitch(speed_);
}

void VideoPlayer::SetPrepareTimeout(double seconds) {
  prepareTimeout_ = std::isfinite(seconds) && seconds > 0 ? seconds : kDefaultPrepareTimeout;
}

void VideoPlayer::SetRenderMode(VideoRenderMode mode) {
  renderMode_ = mode;
  SyncDrawSource(IsActiveAndEnabled());
}

bool VideoPlayer::Refuses(const char* action) const {
  if (IsActiveAndEnabled()) return false;
  Log::Warning("VideoPlayer '" + ObjectName() + "': cannot " + action + " while inactive or disabled");
  return true;
}

// Raises no event itself: an error found here waits in pendingError_ for PollPreparation, so
// handlers added right after this call still hear of it. A waiting error counts as preparing,
// which keeps a second call from starting over.
void VideoPlayer::Prepare() {
  if (Refuses("prepare") || prepared_ || IsPreparing()) return;
  prepareDeadline_ = Time::RealtimeSinceStartup() + prepareTimeout_;
  if (source_ == VideoSource::Url) {
    auto path = LocalMediaPath(url_);
    if (!path)
      pendingError_ =
          "video: cannot prepare the URL: " + path.ErrorMessage() + " (only local files play here)";
    else
      preparation_ = std::make_unique<VideoPreparation>(path.Value(), VideoClipLimits{});
  } else if (VideoClip* clip = clip_.Get()) {
    preparation_ = std::make_unique<VideoPreparation>(clip->Archive());
  } else {
    pendingError_ = "video: there is no clip to prepare";
  }
}

void VideoPlayer::Play() {
  if (playing_ || Refuses("play")) return;
  if (prepared_) {
    StartPlayback();
    return;
  }
  // Set before Prepare, and enough on its own when a preparation is already running, since Prepare
  // then returns at once and CompletePreparation reads the flag.
  playWhenPrepared_ = true;
  Prepare();
}

// During a preparation this only withdraws the queued start; the preparation itself goes on.
void VideoPlayer::Pause() {
  playWhenPrepared_ = false;
  if (!playing_) return;
  playing_ = false;
  if (AudioSource* track = audio_.Get(); track && track->IsPlaying()) track->Pause();
}

void VideoPlayer::Stop() {
  // Destroying the preparation cancels its worker and joins it, so this can block until the worker
  // reaches its next cancellation check. output_ is kept, and shown_ = -1 below is what stops Draw
  // from using it.
  preparation_.reset();
  pendingError_.reset();
  if (AudioSource* track = audio_.Get()) track->Stop();
  audio_ = nullptr;
  current_ = nullptr;
  urlClip_.reset();
  prepared_ = playing_ = playWhenPrepared_ = seekPending_ = false;
  time_ = 0;
  shown_ = -1;
}

void VideoPlayer::OnEnable() {
  SyncDrawSource(true);
  if (playOnAwake_ && HasSource()) Play();
}

void VideoPlayer::OnDisable() {
  Stop();
  SyncDrawSource(false);
}

void VideoPlayer::Update() {
  if (!prepared_) {
    PollPreparation();
    return;
  }
  const Ref<VideoPlayer> self(this);
  const Boundary boundary = playing_ ? Advance() : Boundary::None;
  // The picture comes before both events, so handlers of a seek or a loop point find the new frame
  // in place.
  if (!ShowFrame(FrameAt(time_))) return;
  if (seekPending_) {
    seekPending_ = false;
    seekCompleted_.Invoke("VideoPlayer seekCompleted", *this);
    if (!self || !prepared_) return;
  }
  if (boundary != Boundary::None) loopPointReached_.Invoke("VideoPlayer loopPointReached", *this);
}

void VideoPlayer::PollPreparation() {
  if (pendingError_) {
    // Moved into a local because Fail calls Stop, which clears pendingError_ while the message is
    // still needed.
    const std::string message = std::move(*pendingError_);
    Fail(message);
    return;
  }
  if (!preparation_) return;
  // Tested before the deadline, so work that is finished when polled counts even if the deadline
  // has just passed.
  if (preparation_->IsDone()) {
    CompletePreparation();
    return;
  }
  if (Time::RealtimeSinceStartup() >= prepareDeadline_)
    Fail("video: the preparation took longer than the " + Seconds(prepareTimeout_) + " allowed");
}

void VideoPlayer::CompletePreparation() {
  // Has to be a copy: the next line destroys the preparation that owns the result.
  const Result<std::shared_ptr<VideoArchive>> prepared = preparation_->Prepared();
  preparation_.reset();
  if (!prepared) {
    Fail(prepared.ErrorMessage());
    return;
  }
  VideoClip* clip = clip_.Get();
  if (source_ == VideoSource::Url) {
    urlClip_ = std::make_unique<VideoClip>(LocalMediaPath(url_)->stem().string(), prepared.Value());
    clip = urlClip_.get();
  } else if (!clip) {
    Fail("video: the clip was destroyed while it was being prepared");
    return;
  }
  if (clip->HasAudio()) {
    auto track = clip->AudioTrack();
    if (!track) {
      Fail(track.ErrorMessage());
      return;
    }
    AudioSource* source = TrackSource();
    source->Stop();
    source->SetClip(track.Value());
    // Looping is left to Advance, which restarts picture and sound together; a track looping by
    // itself would drift when its length differs from the video's.
    source->SetLoop(false);
    source->SetPitch(speed_);
    audio_ = source;
  }
  current_ = clip;
  // Created once and reused by later preparations, so a pointer from OutputTexture() stays valid
  // across them; ShowIn adapts its size.
  if (!output_) {
    output_ = std::make_unique<Texture2D>(clip->Width(), clip->Height());
    output_->SetName(ObjectName() + " (video)");
  }
  // Must be set before ShowFrame, which returns false when prepared_ is not set after its event.
  prepared_ = true;
  time_ = std::min(time_, clip->Length());
  const Ref<VideoPlayer> self(this);
  if (!ShowFrame(FrameAt(time_))) return;
  SyncTrack();
  prepareCompleted_.Invoke("VideoPlayer prepareCompleted", *this);
  // A handler may have stopped or destroyed the player, or called Play itself; the last test keeps
  // Started from being raised twice.
  if (self && prepared_ && playWhenPrepared_ && !playing_) StartPlayback();
}

void VideoPlayer::StartPlayback() {
  playWhenPrepared_ = false;
  playing_ = true;
  SyncTrack();
  started_.Invoke("VideoPlayer started", *this);
}

// Computes the new time and reports whether an end was crossed, leaving the event to Update, which
// raises it after showing the picture.
VideoPlayer::Boundary VideoPlayer::Advance() {
  const VideoClip* clip = current_.Get();
  if (!clip) return Boundary::None;
  AudioSource* track = audio_.Get();
  const AudioClip* sound = track ? track->Clip().Get() : nullptr;
  // Sample 66150 of a 44100 Hz track is 1.5 s. The speed is not applied here because the track's
  // pitch already carries it; the frame clock branch multiplies it in.
  double t = track && sound && track->IsPlaying()
                 ? static_cast<double>(track->TimeSamples()) / sound->Frequency()
                 : time_ + Time::State().deltaTime * speed_;
  const int count = clip->FrameCount();
  const int frame = FrameAt(t);
  if (frame < count) {
    time_ = t;
    return Boundary::None;
  }
  if (looping_) {
    // Subtracts whole passes: for 90 frames lasting 3 s, t = 7.5 is frame 225, 225 / 90 = 2, and
    // playback goes on at 1.5 s. FrameAt may round up a time just short of the end, which would
    // leave a tiny negative value, hence the max.
    time_ = std::max(0.0, t - (frame / count) * clip->Length());
    SyncTrack();
    return Boundary::Looped;
  }
  time_ = clip->Length();
  playing_ = false;
  if (track) track->Stop();
  return Boundary::Ended;
}

// Called whenever time_ or playing_ is set other than by normal advance. The position is set
// before Play so that the sound starts at the right place.
void VideoPlayer::SyncTrack() {
  AudioSource* track = audio_.Get();
  if (!track) return;
  const AudioClip* sound = track->Clip().Get();
  // The track may be shorter than the video; past its end it is stopped, and Advance then
  // continues on the frame clock.
  if (!sound || time_ >= sound->Length()) {
    track->Stop();
    return;
  }
  track->SetTimeSamples(static_cast<int>(std::llround(time_ * sound->Frequency())));
  if (playing_ && !track->IsPlaying())
    track->Play();
  else if (!playing_ && track->IsPlaying())
    track->Pause();
}

bool VideoPlayer::ShowFrame(int index) {
  const VideoClip* clip = current_.Get();
  if (!clip) {
    Fail("video: the clip was destroyed while it played");
    return false;
  }
  // A time equal to the length gives an index one past the end: 90 of 90 frames becomes 89, the
  // last picture.
  index = std::clamp(index, 0, clip->FrameCount() - 1);
  // Updates that fall within the same frame period stop here, without decoding or raising
  // FrameReady again.
  if (index == shown_) return true;
  auto frame = clip->Frame(index);
  if (!frame) {
    Fail(frame.ErrorMessage());
    return false;
  }
  const Image& image = *frame.Value();
  const std::vector<Color32> pixels = RowsFromBottom(image);
  ShowIn(*output_, image, pixels);
  if (renderMode_ == VideoRenderMode::MaterialOverride) {
    if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->GetMaterial()->SetMainTexture(output_.get());
  } else if (renderMode_ == VideoRenderMode::RenderTexture) {
    if (Texture2D* target = targetTexture_.Get()) ShowIn(*target, image, pixels);
  }
  // Recorded before the event, so a handler that asks Frame() gets the index it was called with.
  shown_ = index;
  const Ref<VideoPlayer> self(this);
  frameReady_.Invoke("VideoPlayer frameReady", *this, index);
  return self && prepared_;
}

// Stops before raising the event, so a handler finds a reset player and may prepare again.
// `message` must not refer to anything Stop clears, and callers return straight after, as the
// handler may have destroyed the player.
void VideoPlayer::Fail(const std::string& message) {
  Log::Warning("VideoPlayer '" + ObjectName() + "': " + message);
  Stop();
  errorReceived_.Invoke("VideoPlayer errorReceived", *this, message);
}

AudioSource* VideoPlayer::TrackSource() {
  if (AudioSource* target = targetAudio_.Get()) return target;
  if (auto* own = GetComponent<AudioSource>()) return own;
  auto* added = GetGameObject()->AddComponent<AudioSource>();
  // Keeps the new source from starting by itself; SyncTrack decides when it plays.
  added->SetPlayOnAwake(false);
  return added;
}

void VideoPlayer::SyncDrawSource(bool active) {
  const bool wanted = active && (renderMode_ == VideoRenderMode::CameraFarPlane ||
                                 renderMode_ == VideoRenderMode::CameraNearPlane);
  // drawSource_ is 0 while nothing is registered, so repeated calls with the same outcome neither
  // register twice nor remove twice.
  if (wanted == (drawSource_ != 0)) return;
  Renderer& renderer = World::Current().Service<Renderer>();
  if (!wanted) {
    renderer.RemoveDrawSource(drawSource_);
    drawSource_ = 0;
    return;
  }
  // Captures a Ref and not `this`, so a callback that runs after the player is gone draws nothing.
  drawSource_ =
      renderer.AddDrawSource([self = Ref<VideoPlayer>(this)](const RenderView& view, DrawList& out) {
        if (const VideoPlayer* player = self.Get()) player->Draw(view, out);
      });
}

void VideoPlayer::Draw(const RenderView& view, DrawList& out) const {
  // The texture outlives Stop, so shown_ is what tells whether it holds a picture of the current
  // playback.
  if (!view.camera || shown_ < 0 || !output_) return;
  const Camera* camera = targetCamera_ ? targetCamera_.Get() : Camera::Main();
  if (view.camera != camera) return;
  DrawItem item;
  item.texture = output_.get();
  item.dest = view.Area();
  // The extreme keys place the picture before or after items with ordinary keys in the same view.
  constexpr int kBack = std::numeric_limits<int>::min(), kFront = std::numeric_limits<int>::max();
  item.key =
      renderMode_ == VideoRenderMode::CameraNearPlane ? SortKey{kFront, kFront} : SortKey{kBack, kBack};
  out.Add(std::move(item));
}

}  // namespace engine
