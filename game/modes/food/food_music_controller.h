#pragma once

#include "engine/core/component_type.h"
#include "game/gameplay/notes/music_controller.h"

namespace tapline {

// The food table's song clock: each song plays only an excerpt of about TIME_FOOD_SONG seconds, drawn at
// random when its audio has loaded and moved to begin where the opponent takes over and to end at a change
// of side.
class FoodMusicController : public MusicController {
 public:
  static void Describe(engine::TypeBuilder<FoodMusicController>& type);

  void OnSongAudioLoaded() override;
  // The play range for audio of `length` seconds and a start drawn at `drawnStart`: the start moves to the
  // first opponent note after the first player note after it, the end (start + TIME_FOOD_SONG) to the first
  // change of side after it, and the end never passes the audio.
  void ChooseExcerpt(float length, float drawnStart);
};

}  // namespace tapline
