/*
 * Runs the inherited audio operation first in loading, play and pause, then applies the matching
 * step to the stage's video where there is one.
 */
#include "game/gameplay/notes/music_video_player.h"

#include "game/stage/map_data.h"

namespace tapline {

void MusicVideoPlayer::Describe(engine::TypeBuilder<MusicVideoPlayer>& type) {
  type.Inherit<MusicPlayer>().Field("videoPlayer", &MusicVideoPlayer::videoPlayer);
}

void MusicVideoPlayer::LoadSongAudio(Song& loadSong, MapData* map) {
  MusicPlayer::LoadSongAudio(loadSong, map);
  if (!map || !map->videoPlayer.Get()) return;
  videoPlayer = map->videoPlayer;
  // Play() is what starts the video, so it must not begin on its own when its object awakes.
  videoPlayer->SetPlayOnAwake(false);
}

void MusicVideoPlayer::Play() {
  MusicPlayer::Play();
  if (engine::VideoPlayer* video = videoPlayer.Get()) video->Play();
}

void MusicVideoPlayer::Pause() {
  MusicPlayer::Pause();
  if (engine::VideoPlayer* video = videoPlayer.Get()) video->Pause();
}

}  // namespace tapline
