/*
 * Draws the progress of the running song and lets a button jump ahead in it. PlayingWindow works
 * out the part of the audio that is played, Update measures the song clock against it every frame,
 * and ShowTimes writes the texts. Nothing is cached between frames, so a jump shows up at the next
 * update.
 */
#include "game/gameplay/hud/music_time_bar.h"

#include <cmath>

#include "engine/text/number_format.h"
#include "game/core/game_helper.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/music_player.h"
#include "game/storage/player_data_store.h"

namespace tapline {

void MusicTimeBar::Describe(engine::TypeBuilder<MusicTimeBar>& type) {
  type.Field("slider", &MusicTimeBar::slider)
      .Field("txtTimeLeft", &MusicTimeBar::txtTimeLeft)
      .Field("txtTimeElapsed", &MusicTimeBar::txtTimeElapsed)
      .Field("btnSkip", &MusicTimeBar::btnSkip)
      .Field("timeSkip", &MusicTimeBar::timeSkip)
      .Operation("OnSkipClick", &MusicTimeBar::OnSkipClick);
}

void MusicTimeBar::Start() {
  // Set without notifying, so that drawing the progress doesn't reach the slider's listeners as if
  // the player had dragged it.
  if (engine::Slider* bar = slider.Get()) bar->SetValueWithoutNotify(0);
  if (engine::UiText* left = txtTimeLeft.Get()) left->SetText("00:00");
  if (engine::GameObject* skip = btnSkip.Get()) skip->SetActive(false);
}

bool MusicTimeBar::PlayingWindow(Window& window) {
  const GameController* controller = GameController::THIS.Get();
  MusicController* music = controller ? controller->musicController.Get() : nullptr;
  MusicPlayer* player = music ? music->musicPlayer.Get() : nullptr;
  if (!controller || !player || !player->loadCompleted) return false;
  const Song& song = music->currentSong;
  window.start = song.startTime;
  // An end time of 0 or less means the audio's own end. From a start of 10, audio of 130 seconds
  // gives a length of 120, and an end time of 70 gives 60.
  window.length = (song.endTime > 0 ? song.endTime : player->GetLength()) - song.startTime;
  return true;
}

void MusicTimeBar::ShowTimes(float elapsed, float length) {
  // Rounding up keeps the clock above zero until the range is over: 47.7 seconds left reads as 48.
  if (engine::UiText* left = txtTimeLeft.Get())
    left->SetText(GameHelper::FormatClock(static_cast<int>(std::ceil(length - elapsed))));
  // Truncated, not rounded: 12.37 shows as 12.3.
  if (engine::UiText* shown = txtTimeElapsed.Get())
    shown->SetText(engine::NumberFormat::ToString(std::trunc(elapsed * 10) / 10));
}

void MusicTimeBar::Update() {
  const GameController* controller = GameController::THIS.Get();
  Window window;
  // PlayingWindow comes last and fills window when it succeeds. Its success also proves that
  // musicController exists, which the next line relies on.
  if (!controller || !controller->isPlaying() || !PlayingWindow(window)) return;
  const float elapsed = controller->musicController->GetCurrentTimePlay() - window.start;
  // A range of no length (an audio of unknown length) shows an empty bar rather than a NaN.
  if (engine::Slider* bar = slider.Get())
    bar->SetValueWithoutNotify(window.length > 0 ? elapsed / window.length : 0);
  // Checked every frame, so switching debug mode during a song takes effect at once.
  if (engine::UiText* shown = txtTimeElapsed.Get())
    shown->GetGameObject()->SetActive(PlayerDataStore::IsDebugMode);
  ShowTimes(elapsed, window.length);
}

void MusicTimeBar::OnSkipClick() {
  const GameController* controller = GameController::THIS.Get();
  // Without a controller or its music, the click does nothing.
  if (MusicController* music = controller ? controller->musicController.Get() : nullptr)
    music->SetTimePlayMusic(music->GetCurrentTimePlay() + timeSkip);
}

}  // namespace tapline
