/*
 * Preloads a local media file and offers one set of playback calls for it, whether it is sound or
 * video. Preload picks the kind by extension: video goes to a VideoPlayer whose events report
 * back, audio to a decode that Update polls. Both paths end in readyToStart_ or, through Fail, in
 * loadError_. kind_ tells the playback calls which component to use, and Reset returns everything
 * to the idle state.
 */
#include "engine/video/video_site_stream.h"

#include <algorithm>
#include <cctype>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/video/local_media.h"

namespace engine {

namespace {

// Compares in lower case, so "Song.OGG" counts as audio. The lambda takes unsigned char because
// std::tolower is undefined for negative values.
bool IsAudioFile(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".ogg" || extension == ".wav" || extension == ".mp3";
}

}  // namespace

void VideoSiteStream::Describe(TypeBuilder<VideoSiteStream>& type) {
  type.Field("pageUrl", &VideoSiteStream::pageUrl_);
}

// Drops any earlier load first. A URL that gives no local path is reported from the next Update
// and not from inside this call.
void VideoSiteStream::Preload(const std::string& pageUrl) {
  Reset();
  pageUrl_ = pageUrl;
  loading_ = true;
  deadline_ = Time::RealtimeSinceStartup() + kPreloadTimeout;
  auto path = LocalMediaPath(pageUrl);
  if (!path) {
    pendingError_ = kUnavailable;
    return;
  }
  title_ = path->stem().string();
  if (IsAudioFile(path.Value()))
    PreloadAudio(path.Value());
  else
    PreloadVideo(path->string());
}

void VideoSiteStream::PreloadVideo(const std::string& path) {
  kind_ = Kind::Video;
  VideoPlayer& player = Player();
  player.SetSource(VideoSource::Url);
  player.SetUrl(path);
  // Set before Prepare, which computes its deadline from it.
  player.SetPrepareTimeout(kPreloadTimeout);
  player.Prepare();
}

void VideoSiteStream::PreloadAudio(const std::filesystem::path& path) {
  kind_ = Kind::Audio;
  cancelRead_ = std::make_shared<std::atomic<bool>>(false);
  const AudioDecodeLimits limits;
  decode_ = std::make_unique<AudioClipDecode>(
      title_,
      [path, limits, cancel = cancelRead_] {
        return ReadLocalMedia(path, limits.maxInputBytes, cancel.get());
      },
      limits);
}

// player_ remembers the component, so the handlers are added once per player. They hold a Ref
// because the player can outlive this stream, and they check kind_ to ignore a player that is not
// serving a video load.
VideoPlayer& VideoSiteStream::Player() {
  if (VideoPlayer* player = player_.Get()) return *player;
  auto* player = GetGameObject()->GetOrAddComponent<VideoPlayer>();
  player->SetPlayOnAwake(false);
  player_ = player;
  const Ref<VideoSiteStream> self(this);
  player->PrepareCompleted().Add([self](VideoPlayer&) {
    VideoSiteStream* stream = self.Get();
    if (!stream || stream->kind_ != Kind::Video || !stream->loading_) return;
    // Cleared before the event: a handler may call Preload, which sets it again. FinishAudio keeps
    // the same order.
    stream->loading_ = false;
    stream->readyToStart_.Invoke("VideoSiteStream readyToStart", *stream);
  });
  player->ErrorReceived().Add([self](VideoPlayer&, const std::string& message) {
    // Does not ask for loading_, so a failure during playback also resets the stream and is
    // reported.
    if (VideoSiteStream* stream = self.Get(); stream && stream->kind_ == Kind::Video) stream->Fail(message);
  });
  return *player;
}

void VideoSiteStream::Update() {
  if (!loading_) return;
  if (pendingError_) {
    // Fail runs Reset, which clears pendingError_, so the text has to be moved out first.
    const std::string message = std::move(*pendingError_);
    Fail(message);
    return;
  }
  if (kind_ == Kind::Audio && decode_->IsDone()) {
    FinishAudio();
    return;
  }
  // The video player has the same time-out; whichever notices first ends the preload, once.
  if (Time::RealtimeSinceStartup() >= deadline_) Fail("the preload took longer than the time allowed");
}

void VideoSiteStream::FinishAudio() {
  auto clip = decode_->TakeClip();
  decode_.reset();
  if (!clip) {
    Fail(clip.ErrorMessage());
    return;
  }
  audioClip_ = std::move(clip).Value();
  AudioSource* source = audio_.Get();
  if (!source) {
    source = GetGameObject()->GetOrAddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    audio_ = source;
  }
  // The source gets a plain pointer while audioClip_ keeps ownership, so Reset detaches the clip
  // before freeing it.
  source->SetClip(audioClip_.get());
  loading_ = false;
  readyToStart_.Invoke("VideoSiteStream readyToStart", *this);
}

bool VideoSiteStream::CheckReady(const char* action) const {
  if (IsReady()) return true;
  Log::Warning("VideoSiteStream '" + ObjectName() + "': cannot " + action + " before the stream is ready");
  return false;
}

void VideoSiteStream::Play() {
  if (!CheckReady("play")) return;
  played_ = true;
  if (kind_ == Kind::Video) {
    if (VideoPlayer* player = player_.Get()) player->Play();
  } else if (AudioSource* source = audio_.Get(); source && !source->IsPlaying()) {
    source->Play();
  }
}

void VideoSiteStream::Pause() {
  if (!CheckReady("pause")) return;
  if (kind_ == Kind::Video) {
    if (VideoPlayer* player = player_.Get()) player->Pause();
  } else if (AudioSource* source = audio_.Get()) {
    source->Pause();
  }
}

void VideoSiteStream::Seek(double seconds) {
  if (!CheckReady("seek")) return;
  // The upper bound is the length of what is loaded, so a seek past the end lands on the end.
  seconds = std::clamp(seconds, 0.0, Duration());
  if (kind_ == Kind::Video) {
    if (VideoPlayer* player = player_.Get()) player->SetTime(seconds);
  } else if (AudioSource* source = audio_.Get()) {
    source->SetTime(static_cast<float>(seconds));
  }
}

bool VideoSiteStream::IsPlaying() const {
  if (!IsReady()) return false;
  if (kind_ == Kind::Video) return player_ && player_->IsPlaying();
  return audio_ && audio_->IsPlaying();
}

double VideoSiteStream::Time() const {
  if (!IsReady()) return 0;
  if (kind_ == Kind::Video) return player_ ? player_->Time() : 0;
  return audio_ ? audio_->Time() : 0;
}

double VideoSiteStream::Duration() const {
  if (!IsReady()) return 0;
  if (kind_ == Kind::Video) return player_ ? player_->Length() : 0;
  return audioClip_ ? audioClip_->Length() : 0;
}

void VideoSiteStream::OnDisable() {
  Reset();
}

// The order matters: the cancel flag is raised before decode_ is destroyed, so the join does not
// wait for a whole read, and kind_ is cleared only after it has decided whether the player is
// stopped. The audio source is touched only if this stream gave it a clip.
void VideoSiteStream::Reset() {
  if (cancelRead_) cancelRead_->store(true, std::memory_order_relaxed);
  decode_.reset();  // joins the worker, which the flag has called off
  cancelRead_.reset();
  if (VideoPlayer* player = player_.Get(); player && kind_ == Kind::Video) player->Stop();
  if (AudioSource* source = audio_.Get(); source && audioClip_) {
    source->Stop();
    source->SetClip(nullptr);
  }
  audioClip_.reset();
  pendingError_.reset();
  kind_ = Kind::None;
  loading_ = false;
  played_ = false;
  title_.clear();
}

// Resets before raising the event, so a handler may start a new Preload without having it undone.
// Reset also clears loading_ and stops the video player, so a time-out noticed on one side is not
// reported again by the other.
void VideoSiteStream::Fail(const std::string& message) {
  Log::Warning("VideoSiteStream '" + ObjectName() + "': " + message);
  Reset();
  loadError_.Invoke("VideoSiteStream loadError", *this, message);
}

}  // namespace engine
