#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/enum_names.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_preparation.h"

namespace engine {

enum class VideoSource { VideoClip, Url };

// Where the picture goes. Every mode also fills OutputTexture().
//   MaterialOverride: the main texture of this object's SpriteRenderer's own material.
//   CameraFarPlane / CameraNearPlane: a full-view picture behind / in front of everything the target
//     camera (Camera::Main() when none is set) draws.
//   RenderTexture: the target texture (pixels in memory, so any sprite or widget can show it), resized to
//     the video's size.
//   ApiOnly: nowhere else.
enum class VideoRenderMode { MaterialOverride, CameraFarPlane, CameraNearPlane, RenderTexture, ApiOnly };

// Plays a VideoClip, or a clip file named by a URL: a local path or a file:// URL (nothing is streamed,
// so other URLs fail to prepare).
//
// Prepare works on a worker (it reads a URL's file, decodes the first frame and the audio track) and is
// finished in this component's Update, which shows the first frame and raises PrepareCompleted. Every
// preparation has a time-out (PrepareTimeout, real seconds of the frame clock): past it ErrorReceived is
// raised and the player stops, as for every other failure. Play prepares first when needed. Prepare and
// Play need an active, enabled player; disabling one stops it.
//
// While playing, the time follows the AudioSource that plays the clip's track (TargetAudioSource, else
// the object's own, added when missing), so picture and sound stay together; without a track, or once
// the track has ended, it runs on the scaled frame clock times PlaybackSpeed. Each frame shows the
// picture at the time; FrameReady reports every picture shown, so stepping one frame period per frame
// reports every frame in order. Each end raises LoopPointReached: a looping player goes on from the
// start, another one stops on its last picture. Setting the time seeks: the picture is shown and
// SeekCompleted raised in the next Update.
//
// Stop ends playback and preparation and drops what was prepared; the time goes back to 0. Event
// handlers run through Guarded and may stop or destroy the player.
class VideoPlayer : public Component {
 public:
  static constexpr double kDefaultPrepareTimeout = 5;
  // Within the track's pitch limit, so that both clocks can follow any speed.
  static constexpr float kMaxPlaybackSpeed = 3;
  static_assert(kMaxPlaybackSpeed <= AudioSource::kMaxPitch);

  VideoPlayer() = default;
  // The settings; a copy is neither prepared nor playing.
  VideoPlayer(const VideoPlayer& other);
  ~VideoPlayer() override;

  // Changing the source stops the player.
  VideoSource Source() const { return source_; }
  void SetSource(VideoSource source);
  VideoClip* Clip() const { return clip_.Get(); }
  void SetClip(VideoClip* clip);
  const std::string& Url() const { return url_; }
  void SetUrl(std::string url);

  // The clip being played: the set clip, or the one opened from the URL (null until prepared).
  VideoClip* CurrentClip() const;
  // The length of the set clip, known before preparing; for a URL that of the opened clip.
  double ClipLength() const;
  // The length of what is prepared; 0 until then.
  double Length() const;
  double FrameRate() const;
  int FrameCount() const;

  // Seconds into the video. Setting it before preparing sets where playback starts.
  double Time() const { return time_; }
  void SetTime(double seconds);
  // The frame shown; -1 before any.
  int Frame() const { return shown_; }
  void SetFrame(int frame);

  void Prepare();
  bool IsPreparing() const { return preparation_ != nullptr || pendingError_.has_value(); }
  bool IsPrepared() const { return prepared_; }
  void Play();
  void Pause();
  void Stop();
  bool IsPlaying() const { return playing_; }

  float PlaybackSpeed() const { return speed_; }
  // Kept within [0, kMaxPlaybackSpeed].
  void SetPlaybackSpeed(float speed);
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool IsLooping() const { return looping_; }
  void SetLooping(bool looping) { looping_ = looping; }
  double PrepareTimeout() const { return prepareTimeout_; }
  // For the next preparation; values that are not above 0 fall back to the default.
  void SetPrepareTimeout(double seconds);

  VideoRenderMode RenderMode() const { return renderMode_; }
  void SetRenderMode(VideoRenderMode mode);
  Camera* TargetCamera() const { return targetCamera_.Get(); }
  void SetTargetCamera(Camera* camera) { targetCamera_ = camera; }
  Texture2D* TargetTexture() const { return targetTexture_.Get(); }
  void SetTargetTexture(Texture2D* texture) { targetTexture_ = texture; }
  AudioSource* TargetAudioSource() const { return targetAudio_.Get(); }
  void SetTargetAudioSource(AudioSource* source) { targetAudio_ = source; }
  // The picture shown, owned by the player; null before the first preparation.
  Texture2D* OutputTexture() const { return output_.get(); }

  CallbackList<VideoPlayer&>& PrepareCompleted() { return prepareCompleted_; }
  CallbackList<VideoPlayer&>& Started() { return started_; }
  CallbackList<VideoPlayer&>& SeekCompleted() { return seekCompleted_; }
  CallbackList<VideoPlayer&>& LoopPointReached() { return loopPointReached_; }
  CallbackList<VideoPlayer&, int>& FrameReady() { return frameReady_; }
  CallbackList<VideoPlayer&, const std::string&>& ErrorReceived() { return errorReceived_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void Describe(TypeBuilder<VideoPlayer>& type);

 private:
  bool HasSource() const;
  // Logs and returns true when the player is inactive or disabled, which cannot prepare or play.
  bool Refuses(const char* action) const;
  VideoClip* KnownClip() const;
  int FrameAt(double seconds) const;
  void PollPreparation();
  void CompletePreparation();
  void StartPlayback();
  enum class Boundary { None, Looped, Ended };
  Boundary Advance();
  // Shows the picture of `index` if it is not shown yet; false when the player failed or is gone.
  bool ShowFrame(int index);
  void Fail(const std::string& message);
  // Puts the track at the video's time, playing or paused as the video is.
  void SyncTrack();
  AudioSource* TrackSource();
  void SyncDrawSource(bool active);
  void Draw(const RenderView& view, DrawList& out) const;

  // Settings (the registered fields).
  VideoSource source_ = VideoSource::VideoClip;
  Ref<VideoClip> clip_;
  std::string url_;
  bool playOnAwake_ = true;
  bool looping_ = false;
  float speed_ = 1;
  double prepareTimeout_ = kDefaultPrepareTimeout;
  VideoRenderMode renderMode_ = VideoRenderMode::MaterialOverride;
  Ref<Camera> targetCamera_;
  Ref<Texture2D> targetTexture_;
  Ref<AudioSource> targetAudio_;

  // Preparation and playback.
  std::unique_ptr<VideoPreparation> preparation_;
  std::optional<std::string> pendingError_;  // a failure found when asked, raised in the next Update
  double prepareDeadline_ = 0;
  std::unique_ptr<VideoClip> urlClip_;
  Ref<VideoClip> current_;
  Ref<AudioSource> audio_;  // playing the track, when the clip has one
  std::unique_ptr<Texture2D> output_;
  bool prepared_ = false;
  bool playing_ = false;
  bool playWhenPrepared_ = false;
  bool seekPending_ = false;
  double time_ = 0;
  int shown_ = -1;
  int drawSource_ = 0;

  CallbackList<VideoPlayer&> prepareCompleted_;
  CallbackList<VideoPlayer&> started_;
  CallbackList<VideoPlayer&> seekCompleted_;
  CallbackList<VideoPlayer&> loopPointReached_;
  CallbackList<VideoPlayer&, int> frameReady_;
  CallbackList<VideoPlayer&, const std::string&> errorReceived_;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::VideoSource> {
  static constexpr engine::EnumName<engine::VideoSource> kNames[] = {
      {engine::VideoSource::VideoClip, "VideoClip"}, {engine::VideoSource::Url, "Url"}};
};

template <>
struct engine::EnumNames<engine::VideoRenderMode> {
  static constexpr engine::EnumName<engine::VideoRenderMode> kNames[] = {
      {engine::VideoRenderMode::MaterialOverride, "MaterialOverride"},
      {engine::VideoRenderMode::CameraFarPlane, "CameraFarPlane"},
      {engine::VideoRenderMode::CameraNearPlane, "CameraNearPlane"},
      {engine::VideoRenderMode::RenderTexture, "RenderTexture"},
      {engine::VideoRenderMode::ApiOnly, "ApiOnly"}};
};
