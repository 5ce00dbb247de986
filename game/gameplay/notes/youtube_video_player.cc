/*
 * Plays a song whose clock is either a streamed video or, in video-only mode, the inherited audio
 * player, and the playback calls branch on that mode. Loading a stage song subscribes to the
 * stream's ready event and the video's seek event, and a timed routine ends the wait when the
 * video does not come. Two flags gate playback: IsAudioReady needs the ready flag, and the routine
 * that Play starts waits for the seek flag. The event handlers hold a Ref to the player and test
 * it first, so an event that outlives the player does nothing.
 */
#include "game/gameplay/notes/youtube_video_player.h"

#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/core/wait.h"
#include "game/core/coroutine_function.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/stage/map_data.h"

namespace tapline {

void YoutubeVideoPlayer::Describe(engine::TypeBuilder<YoutubeVideoPlayer>& type) {
  type.Inherit<MusicPlayer>()
      .Field("youtubePlayer", &YoutubeVideoPlayer::youtubePlayer)
      .Field("startTime", &YoutubeVideoPlayer::startTime)
      .Field("endTime", &YoutubeVideoPlayer::endTime)
      .Field("gLoadingError", &YoutubeVideoPlayer::gLoadingError)
      .Field("loadingIndicator", &YoutubeVideoPlayer::loadingIndicator);
}

engine::VideoSiteStream* YoutubeVideoPlayer::StreamOn(engine::GameObject& object) {
  return object.GetOrAddComponent<engine::VideoSiteStream>();
}

void YoutubeVideoPlayer::LoadSongAudio(Song& loadSong, MapData* map) {
  // The mode is settled first, because it decides whether the base class loads the song's audio
  // here and whose clock the later calls read.
  isVideoOnly_ = map && map->isYoutubeVideoOnly;
  song = loadSong;
  songMap_ = map;
  if (isVideoOnly_) MusicPlayer::LoadSongAudio(loadSong, map);
  engine::VideoPlayer* video = map ? map->videoPlayer.Get() : nullptr;
  videoPlayer_ = video;
  youtubePlayer = video ? StreamOn(*video->GetGameObject()) : nullptr;
  const engine::Ref<YoutubeVideoPlayer> self(this);
  if (engine::VideoSiteStream* stream = youtubePlayer.Get()) {
    stream->Preload();
    for (int listener : readyListeners_) stream->ReadyToStart().Remove(listener);
    readyListeners_ = {stream->ReadyToStart().Add([self](engine::VideoSiteStream&) {
      if (YoutubeVideoPlayer* player = self.Get()) player->OnVideoReadyToStart();
    })};
  }
  if (isVideoOnly_)
    if (auto* own = GetGameObject()->GetComponent<engine::AudioSource>()) own->SetVolume(0);
  if (video) {
    video->SeekCompleted().Remove(seekListener_);
    seekListener_ = video->SeekCompleted().Add([self](engine::VideoPlayer& seeked) {
      if (YoutubeVideoPlayer* player = self.Get()) player->OnSeekComplete(seeked);
    });
  }
  // Started even when there is no video: the routine is then what sets the ready flag, unless an
  // earlier load left it set.
  StartCoroutine(CheckYoutubeError());
}

void YoutubeVideoPlayer::LoadSongAudio(Song& loadSong, engine::AudioClip* clip) {
  // The clip is the song's audio and its clock; no video is loaded, so nobody waits for one.
  isVideoOnly_ = true;
  // This path starts no stream, so both flags are set by hand: IsAudioReady then depends on the
  // clip alone, and Play does not wait for a seek.
  isYoutubeReadyToStart = isVideoPlayerSeekComplete = true;
  MusicPlayer::LoadSongAudio(loadSong, clip);
}

void YoutubeVideoPlayer::OnVideoReadyToStart() {
  // A ready event that arrives after CheckYoutubeError has given up finds the flag set and is
  // ignored, so a song already running on its own audio is not sent back to 0.
  if (isYoutubeReadyToStart) return;
  DebugLogger::Log("OnVideoReadyToStart");
  isYoutubeReadyToStart = true;
  // With the stream ready this clears the seek flag, so a Play called now waits until the video
  // stands at startTime.
  ChangeTime(0);
  CheckLoadCompleted();
}

void YoutubeVideoPlayer::OnSeekComplete(engine::VideoPlayer&) {
  DebugLogger::Log("OnSeekComplete");
  isVideoPlayerSeekComplete = true;
  if (engine::GameObject* shown = gLoadingError.Get()) shown->SetActive(false);
}

// Does nothing when the video plays or has reported ready in time. Otherwise it gives the video
// up: if the video was to be the clock, the song's own audio is loaded in its place; in video-only
// mode that audio was already requested by LoadSongAudio, so only the completion check is
// repeated.
engine::Routine YoutubeVideoPlayer::CheckYoutubeError() {
  co_yield engine::Wait::Seconds(GameConfig::TIME_WAIT_YOUTUBE_LOAD);
  const engine::VideoPlayer* video = videoPlayer_.Get();
  if ((video && video->IsPlaying()) || isYoutubeReadyToStart) co_return;
  // Set before the fallback load, so that neither IsAudioReady nor a Play waiting for a seek
  // depends on the video any longer.
  isYoutubeReadyToStart = isVideoPlayerSeekComplete = true;
  if (engine::GameObject* indicator = loadingIndicator.Get())
    if (engine::Transform* parent = indicator->GetTransform()->Parent())
      parent->GetGameObject()->SetActive(false);
  if (engine::GameObject* shown = gLoadingError.Get()) shown->SetActive(true);
  if (!isVideoOnly_ && song) {
    // Without the video there is no song clock: the song's own audio takes its place, and its load
    // reports the completion (or the error).
    isVideoOnly_ = true;
    Song played = *song;
    // The qualified call bypasses this class's override, which would preload the stream and start
    // this wait again.
    MusicPlayer::LoadSongAudio(played, songMap_.Get());
    co_return;
  }
  CheckLoadCompleted();
}

// Has no time limit of its own. A load error sets the ready and seek flags along with the error
// flag, so a Play waiting for the seek goes on instead of hanging.
void YoutubeVideoPlayer::Preload() {
  youtubePlayer = StreamOn(*GetGameObject());
  videoPlayer_ = GetGameObject()->GetOrAddComponent<engine::VideoPlayer>();
  engine::VideoSiteStream& stream = *youtubePlayer;
  stream.Preload();
  const engine::Ref<YoutubeVideoPlayer> self(this);
  readyListeners_.push_back(stream.ReadyToStart().Add([self](engine::VideoSiteStream&) {
    if (YoutubeVideoPlayer* player = self.Get()) {
      player->ChangeTime(0);
      player->isYoutubeReadyToStart = true;
    }
  }));
  stream.LoadError().Add([self](engine::VideoSiteStream&, const std::string&) {
    if (YoutubeVideoPlayer* player = self.Get())
      player->isYoutubeReadyToStart = player->isVideoPlayerSeekComplete = player->isYoutubeLoadError = true;
  });
  videoPlayer_->SeekCompleted().Add([self](engine::VideoPlayer&) {
    if (YoutubeVideoPlayer* player = self.Get()) player->isVideoPlayerSeekComplete = true;
  });
}

void YoutubeVideoPlayer::Play() {
  GetGameObject()->SetActive(true);
  isPlayed = true;
  CoroutineFunction::Instance()->StartCoroutine(PlayWhenSeeked(engine::Ref<YoutubeVideoPlayer>(this)));
}

engine::Routine YoutubeVideoPlayer::PlayWhenSeeked(engine::Ref<YoutubeVideoPlayer> self) {
  // The player may be destroyed while the shared host runs this routine, so the wait also ends
  // when the Ref goes empty, and the Ref is tested again before use.
  co_yield engine::Wait::Until([self] { return !self || self->isVideoPlayerSeekComplete; });
  YoutubeVideoPlayer* player = self.Get();
  if (!player) co_return;
  // Audio and stream start in the same step, after the seek, so the song and its picture set off
  // together.
  if (player->isVideoOnly_) player->MusicPlayer::Play();
  if (engine::VideoSiteStream* stream = player->youtubePlayer.Get(); stream && stream->IsReady())
    stream->Play();
}

void YoutubeVideoPlayer::Pause() {
  if (isVideoOnly_) MusicPlayer::Pause();
  if (engine::VideoSiteStream* stream = youtubePlayer.Get(); stream && stream->IsReady()) stream->Pause();
}

void YoutubeVideoPlayer::ChangeTime(float time) {
  // Cleared before the seek is requested, so a completion raised during the request is not
  // overwritten.
  isVideoPlayerSeekComplete = false;
  if (isVideoOnly_) MusicPlayer::ChangeTime(time);
  engine::VideoSiteStream* stream = youtubePlayer.Get();
  if (stream && stream->IsReady() && videoPlayer_) {
    // With startTime 30, a song time of 5 seeks the video to second 35; GetTime takes the same
    // offset off again.
    stream->Seek(startTime + time);
    return;
  }
  // No video to seek (none loaded, or it failed): no completion would ever come.
  isVideoPlayerSeekComplete = true;
}

void YoutubeVideoPlayer::ChangePlaybackSpeed(float speed) {
  if (isVideoOnly_) MusicPlayer::ChangePlaybackSpeed(speed);
  // Applied in both modes, so that in video-only mode the picture keeps pace with the audio.
  if (engine::VideoPlayer* video = videoPlayer_.Get()) video->SetPlaybackSpeed(speed);
}

void YoutubeVideoPlayer::SetVolume(bool vocal, float volume) {
  if (isVideoOnly_) MusicPlayer::SetVolume(vocal, volume);
}

float YoutubeVideoPlayer::GetTime() {
  if (isVideoOnly_) return MusicPlayer::GetTime();
  const engine::VideoPlayer* video = videoPlayer_.Get();
  return static_cast<float>(video ? video->Time() : 0) - static_cast<float>(startTime);
}

float YoutubeVideoPlayer::GetLength() {
  if (isVideoOnly_) return MusicPlayer::GetLength();
  const engine::VideoPlayer* video = videoPlayer_.Get();
  const double length = video ? video->Length() : 0;
  // endTime counts only when it is at least 1 and lies inside the video. With startTime 10 and
  // endTime 70, a 200-second video gives 60, while a 50-second one ignores endTime and gives 40.
  if (endTime >= 1 && length > endTime) return static_cast<float>(endTime - startTime);
  return static_cast<float>(length) - static_cast<float>(startTime);
}

bool YoutubeVideoPlayer::IsAudioReady() {
  if (!isYoutubeReadyToStart) return false;
  // In video-only mode the inherited audio must be ready as well as the stream.
  return isVideoOnly_ ? MusicPlayer::IsAudioReady() : true;
}

}  // namespace tapline
