/*
 * Picks the part of a song that is played. Once the audio has loaded, its length bounds a random
 * start, both ends are moved to note changes, and only then does the base class go on with the
 * range in currentSong.
 */
#include "game/modes/food/food_music_controller.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/core/game_config.h"

namespace tapline {

void FoodMusicController::Describe(engine::TypeBuilder<FoodMusicController>& type) {
  type.Inherit<MusicController>();
}

void FoodMusicController::OnSongAudioLoaded() {
  if (MusicPlayer* player = musicPlayer.Get()) {
    const float length = player->GetLength();
    ChooseExcerpt(length, engine::Random::Range(0.0f, length - GameConfig::TIME_FOOD_SONG));
  }
  MusicController::OnSongAudioLoaded();
}

void FoodMusicController::ChooseExcerpt(float length, float drawnStart) {
  // This holds the full audio length, not the excerpt's.
  totalTimePlay = length;
  float start = drawnStart;
  // Without a later swap the drawn time stands. The end is counted from the moved start, and with
  // 60 seconds of audio an end moved to 63 is cut to 60.
  if (const BoxBaseData* swap = GetNextNoteSwap(start, kPlayerSide)) start = swap->start_time;
  float end = start + GameConfig::TIME_FOOD_SONG;
  if (const BoxBaseData* swap = GetNextNoteSwap(end, kAnySide)) end = swap->start_time;
  currentSong.startTime = start;
  currentSong.endTime = std::min(end, length);
}

}  // namespace tapline
