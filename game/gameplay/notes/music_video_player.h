#pragma once

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/video/video_player.h"
#include "game/gameplay/notes/music_player.h"

namespace tapline {

// The song player of a stage with a video: the stage's video plays and pauses with the song audio. A
// seek, the speed, the time and the length stay the audio's, so a seek leaves the video where it is.
class MusicVideoPlayer : public MusicPlayer {
 public:
  engine::Ref<engine::VideoPlayer> videoPlayer;

  static void Describe(engine::TypeBuilder<MusicVideoPlayer>& type);

  void Play() override;
  void LoadSongAudio(Song& loadSong, MapData* map) override;
  using MusicPlayer::LoadSongAudio;
  void Pause() override;
};

}  // namespace tapline
