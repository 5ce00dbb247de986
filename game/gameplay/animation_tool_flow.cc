// AnimationTool: the level flow, week unlocks, song lists, ads, the word puzzle, sounds and action events.
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "game/achievements/game_activities.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/action_event.h"
#include "game/core/game_activity_center.h"
#include "game/core/game_static_store.h"
#include "game/gameplay/animation_tool.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/storage/player_data_store.h"

namespace tapline {

// A running game takes precedence; only without one does the level controller step the song index
// itself, so index 4 goes to 5.
void AnimationTool::NextLevel() {
  if (GameController* game = GameStatic::RunningController()) {
    game->NextLevel();
  } else if (LevelController* level = LevelController::ins.Get()) {
    level->GoToLevel(level->currentSongId + 1);
  }
}

// Goes only through the running controller: outside a game the call does nothing, unlike
// NextLevel, which has a second route.
void AnimationTool::GoToHome() {
  if (GameController* game = GameStatic::RunningController()) game->GoToHome();
}

void AnimationTool::GoToLevel(int index) {
  if (LevelController* level = LevelController::ins.Get()) level->GoToLevel(index);
}

void AnimationTool::GoToLevel(const std::string& songId) {
  if (LevelController* level = LevelController::ins.Get()) level->GoToLevel(songId);
}

void AnimationTool::SetGameModeFreePlay() {
  if (LevelController* level = LevelController::ins.Get()) level->SetGameMode(GameMode::FreePlay);
}

// Writes straight to the player's store, so neither a game nor a level controller has to exist.
void AnimationTool::UnlockWeekStoryMode(const std::string& weekId) {
  PlayerDataStore::SetWeekUnlocked(GameMode::StoryMode, weekId, 1);
}

void AnimationTool::UnlockWeekStoryModeNoteUp(const std::string& weekId) {
  PlayerDataStore::SetWeekUnlocked(GameMode::StoryModeNoteUp, weekId, 1);
}

// Outside the story modes the text is dropped before it reaches the level controller.
void AnimationTool::ChangeListSongWeekStoryMode(const std::string& text) {
  LevelController* level = LevelController::ins.Get();
  if (!level || !level->IsStoryMode()) return;
  level->ChangeListSongWeek(text);
  // Raised after every change, whatever the text held, because no outcome of ChangeListSongWeek is
  // looked at here.
  level->needUpdateListSong = true;
}

void AnimationTool::ShowAds(bool isMain) {
  AdsManager::Instance()->ShowAdsAndLoading(isMain, nullptr, nullptr);
}

void AnimationTool::ShowTextGameController(int seconds) {
  // The emptiness test must come first, since calling an empty std::function throws. An unset
  // function and a puzzle that answers false end in the same warning.
  if (!playWordPuzzle || !playWordPuzzle(seconds))
    engine::Log::Warning("ShowTextGameController " + std::to_string(seconds) +
                         ": no word puzzle on the stage");
}

void AnimationTool::PlaySound(engine::AudioClip* clip) {
  AudioManager2::Instance()->PlaySFX(clip, "");
}

void AnimationTool::PlayBGMusic(engine::AudioClip* clip) {
  // A null clip is a valid request here: an event stored without a clip acts as StopBGMusic.
  if (clip)
    AudioManager2::Instance()->PlayBGMusic(clip, true);
  else
    AudioManager2::Instance()->StopBGM();
}

void AnimationTool::StopBGMusic() {
  AudioManager2::Instance()->StopBGM();
}

void AnimationTool::FireActionEvent(ActionEvent* actionEvent) {
  // The event is wrapped in a Ref inside the activity and pushed to the activity center, not fired
  // directly by this method. Null is dropped before wrapping.
  if (actionEvent)
    GameActivityCenter::Instance()->PushActivity(
        std::make_shared<ActionEventActivity>(engine::Ref<ActionEvent>(actionEvent)));
}

}  // namespace tapline
