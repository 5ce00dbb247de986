#pragma once

#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/video/video_player.h"
#include "engine/video/video_site_stream.h"
#include "game/gameplay/notes/music_player.h"

namespace tapline {

class MapData;

// A video from the video site presented as a song player. On the song path (the stage's video object
// carries it) either the video's sound is the song and the song time is the video's, or, in video-only
// mode, the song's own clips play through the inherited sources and the video only shows its picture. On
// the clip path (stage sequences, the home intro) it preloads the stream on its own object and plays it.
//
// The stream (`engine::VideoSiteStream`) holds the page address and the title, preloads, plays, pauses and
// seeks, and raises ready-to-start and load-error; it renders into the engine video player beside it.
class YoutubeVideoPlayer : public MusicPlayer {
 public:
  // The stream in use: the stage video object's on the song path, the own object's on the clip path.
  engine::Ref<engine::VideoSiteStream> youtubePlayer;
  // Ready: prepared, or the wait for it has ended. Seek complete: the last seek has completed, or the wait
  // for it has ended. Nothing resets the ready and error flags: a second load starts from them.
  bool isYoutubeReadyToStart = false;
  bool isVideoPlayerSeekComplete = false;
  bool isYoutubeLoadError = false;
  // Whole seconds: the video position that counts as time 0, and the end of the used part (≤ 0: the end).
  int startTime = 0;
  int endTime = 0;
  // Shown when the song path gives up waiting, hidden when a seek completes.
  engine::Ref<engine::GameObject> gLoadingError;
  // The loading indicator shown while the stream loads; its parent is hidden when the song path gives up.
  engine::Ref<engine::GameObject> loadingIndicator;
  // Set by Play, never cleared.
  bool isPlayed = false;

  static void Describe(engine::TypeBuilder<YoutubeVideoPlayer>& type);

  // The song path: preloads the stage video object's stream, waiting at most TIME_WAIT_YOUTUBE_LOAD
  // scaled seconds for it before the song goes on without the video.
  void LoadSongAudio(Song& loadSong, MapData* map) override;
  // The player's own music: it is the song's audio (as in video-only mode), and no video is waited for.
  void LoadSongAudio(Song& loadSong, engine::AudioClip* clip) override;
  // The clip path: preloads the own object's stream at its page address.
  void Preload();
  // Shows the object and plays once the last seek has completed (on the shared routine host, so it runs
  // on when the caller's object goes).
  void Play() override;
  void Pause() override;
  // Seeks the video to startTime + `time`.
  void ChangeTime(float time) override;
  void ChangePlaybackSpeed(float speed) override;
  // Only in video-only mode: the video's own volume is never changed.
  void SetVolume(bool vocal, float volume) override;
  float GetTime() override;
  float GetLength() override;
  bool IsAudioReady() override;
  bool IsVideoOnly() const { return isVideoOnly_; }

  // The song path's handlers and give-up wait.
  void OnVideoReadyToStart();
  void OnSeekComplete(engine::VideoPlayer& player);
  engine::Routine CheckYoutubeError();

 private:
  engine::Routine PlayWhenSeeked(engine::Ref<YoutubeVideoPlayer> self);
  // The stream on `object`, made when the object has none.
  static engine::VideoSiteStream* StreamOn(engine::GameObject& object);

  engine::Ref<engine::VideoPlayer> videoPlayer_;
  // The stage of the song path, whose audio stands in when the video never comes.
  engine::Ref<MapData> songMap_;
  bool isVideoOnly_ = false;
  // The ready handlers this player added to the stream, and its song path's seek handler.
  std::vector<int> readyListeners_;
  int seekListener_ = 0;
};

}  // namespace tapline
