/*
 * Once the song's audio is loaded, cuts a random stretch out of it and starts play there.
 * OnSongAudioLoaded takes the length from the music player and hands it to ChooseExcerpt with a
 * random number; the returned bounds go into currentSong before the game controller is told to
 * skip to the start and begin.
 */
#include "game/modes/character_test/character_test_simulator_music_controller_v2.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/text/number_format.h"
#include "game/chart/box_base_data.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/music_player.h"

namespace tapline {

void CharacterTestSimulatorMusicControllerV2::Describe(
    engine::TypeBuilder<CharacterTestSimulatorMusicControllerV2>& type) {
  type.Inherit<MusicController>();
}

CharacterTestSimulatorMusicControllerV2::Excerpt CharacterTestSimulatorMusicControllerV2::ChooseExcerpt(
    float length, float pick) {
  const float span = GameConfig::TIME_CHARACTER_TEST_SONG;
  // For a song shorter than the excerpt the range runs from that negative value up to 0.
  const float low = std::min(0.0f, length - span), high = std::max(0.0f, length - span);
  Excerpt excerpt;
  // With a span of 30, a 120 second song and a pick of 0.5 start at 45; for a 20 second song the
  // range is -10 to 0 and the same pick gives -5.
  excerpt.start = low + (high - low) * std::clamp(pick, 0.0f, 1.0f);
  DebugLogger::Log("CharacterTestMusicController : startTime " +
                   engine::NumberFormat::ToString(excerpt.start));
  if (const BoxBaseData* opening = GetNoteByTime(excerpt.start, kOpponentSide))
    excerpt.start = opening->start_time;
  // Measured from the moved start, so shifting to an opponent note does not shorten the excerpt.
  excerpt.end = excerpt.start + span;
  DebugLogger::Log("CharacterTestMusicController : endTime " + engine::NumberFormat::ToString(excerpt.end));
  if (const BoxBaseData* after = GetNoteByTime(excerpt.end, kAnySide)) excerpt.end = after->start_time;
  // Done last, because both the span and the following note can lie past the end of the audio.
  excerpt.end = std::min(excerpt.end, length);
  DebugLogger::Log("CharacterTestMusicController : correct startTime " +
                   engine::NumberFormat::ToString(excerpt.start) + " endTime " +
                   engine::NumberFormat::ToString(excerpt.end));
  return excerpt;
}

void CharacterTestSimulatorMusicControllerV2::OnSongAudioLoaded() {
  MusicPlayer* player = musicPlayer.Get();
  if (!player) return;
  totalTimePlay = player->GetLength();
  const Excerpt excerpt = ChooseExcerpt(totalTimePlay, engine::Random::Range(0.0f, 1.0f));
  currentSong.startTime = excerpt.start;
  currentSong.endTime = excerpt.end;
  canStartGame = true;
  canGenerateNextNote = true;
  GameController* controller = gameController.Get();
  // The music stands at 0 here, so the skip lands on the excerpt's start.
  if (controller) controller->SkipTime(excerpt.start);
  DebugLogger::Log("SongAudioLoadFinished");
  DebugLogger::Log("totalTime :: " + engine::NumberFormat::ToString(totalTimePlay) +
                   " -- startTime :: " + engine::NumberFormat::ToString(player->GetTime()));
  if (controller) controller->startGame(1);
  // Zeroed after the skip and the start, so beats count from here whatever those calls did to the
  // counters.
  beatIndex = 0;
  sceneBeatIndex = 0;
}

}  // namespace tapline
