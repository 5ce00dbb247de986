#pragma once

#include "engine/core/component_type.h"
#include "game/gameplay/notes/music_controller.h"

namespace tapline {

// The second character test's song clock: the real song, but only a random excerpt of the configured
// length, starting at the first opponent note after the random point and ending before the next note
// after its length, never past the audio.
class CharacterTestSimulatorMusicControllerV2 : public MusicController {
 public:
  static void Describe(engine::TypeBuilder<CharacterTestSimulatorMusicControllerV2>& type);

  void OnSongAudioLoaded() override;

  // The excerpt of a song `length` seconds long whose random point is `pick` in [0, 1].
  struct Excerpt {
    float start = 0;
    float end = 0;
  };
  Excerpt ChooseExcerpt(float length, float pick);
};

}  // namespace tapline
