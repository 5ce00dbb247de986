#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_decode.h"
#include "engine/audio/audio_source.h"
#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/video/video_player.h"

namespace engine {

// The stand-in for playing a song's video from a video site. There is no network here: a page URL that is
// not local fails with LoadError(kUnavailable). A local path or file:// URL plays that file instead, which
// is what tests and offline runs use: an audio file (.ogg, .wav, .mp3, decoded through engine/audio) plays
// on this object's AudioSource, anything else is taken for a video clip archive and plays on this
// object's VideoPlayer (either is added when missing). Song players derive from it.
//
// Preload reads and decodes on workers and ends in a later Update with ReadyToStart, or with LoadError
// after any failure, including a preload that takes more than kPreloadTimeout real seconds. A failure of
// the video player while playing is raised as LoadError too. Handlers run through Guarded. Disabling the
// component stops it. A subclass that overrides Update or OnDisable calls these first.
class VideoSiteStream : public Component {
 public:
  static constexpr double kPreloadTimeout = 5;
  static constexpr const char* kUnavailable = "streaming is not available";

  VideoSiteStream() = default;
  // A copy keeps the page address and has loaded nothing.
  VideoSiteStream(const VideoSiteStream& other) : Component(other), pageUrl_(other.pageUrl_) {}

  // The page address the stream plays; set by a preload with an address, or beforehand for Preload().
  const std::string& PageUrl() const { return pageUrl_; }
  void SetPageUrl(std::string pageUrl) { pageUrl_ = std::move(pageUrl); }

  // Forgets what was loaded before.
  void Preload(const std::string& pageUrl);
  void Preload() { Preload(std::string(pageUrl_)); }
  bool IsLoading() const { return loading_; }
  bool IsReady() const { return kind_ != Kind::None && !loading_; }
  // The local file's name without its extension; empty until a local file is preloaded.
  const std::string& Title() const { return title_; }

  // Ignored (logged) until ready.
  void Play();
  void Pause();
  void Seek(double seconds);
  bool IsPlaying() const;
  // Play has run since the last Preload.
  bool HasPlayed() const { return played_; }
  // Seconds into the media, and its length; 0 until ready.
  double Time() const;
  double Duration() const;

  CallbackList<VideoSiteStream&>& ReadyToStart() { return readyToStart_; }
  CallbackList<VideoSiteStream&, const std::string&>& LoadError() { return loadError_; }

  void Update() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<VideoSiteStream>& type);

 private:
  enum class Kind { None, Video, Audio };

  bool CheckReady(const char* action) const;
  void PreloadVideo(const std::string& path);
  void PreloadAudio(const std::filesystem::path& path);
  void FinishAudio();
  VideoPlayer& Player();
  void Reset();
  void Fail(const std::string& message);

  Kind kind_ = Kind::None;
  bool loading_ = false;
  bool played_ = false;
  std::string pageUrl_;
  std::string title_;
  std::optional<std::string> pendingError_;  // found at Preload, raised in the next Update
  double deadline_ = 0;

  Ref<VideoPlayer> player_;
  Ref<AudioSource> audio_;
  std::unique_ptr<AudioClip> audioClip_;
  std::shared_ptr<std::atomic<bool>> cancelRead_;
  std::unique_ptr<AudioClipDecode> decode_;

  CallbackList<VideoSiteStream&> readyToStart_;
  CallbackList<VideoSiteStream&, const std::string&> loadError_;
};

}  // namespace engine
