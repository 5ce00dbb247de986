/*
 * Each test starts with cleared preferences and boosts, a review fake whose requests it can count,
 * and a level whose current song is index 0. The level and the fake stay reachable as members, so
 * a test sets mode, songs or outcome on them first and opens the scene afterwards.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/store_review.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/results/game_result_scene_controller.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline::testing {

// The result scene over a level of two songs in week 1 and one in week 2, the first just played in free
// play, with a fake store review and no boosts.
class ResultSceneTest : public SceneSwitchTest {
 protected:
  ResultSceneTest() {
    // Unlocks, coins and high scores are kept in the preferences, so without this one test's
    // progress would reach the next.
    engine::PlayerPrefs::DeleteAll();
    BoostItemState::ResetAll();
    review_ = std::make_shared<engine::FakeStoreReview>();
    engine::Services::SetStoreReview(review_);
    level_ = engine::GameObject::Create("Level")->AddComponent<LevelController>();
    level_->listSong = {MakeSong("w1-a", 1), MakeSong("w1-b", 1), MakeSong("w2-a", 2)};
    level_->gameMode = GameMode::FreePlay;
    level_->currentSongId = 0;
  }
  ~ResultSceneTest() override { BoostItemState::ResetAll(); }

  static SongPtr MakeSong(const std::string& id, int week) {
    auto song = std::make_shared<Song>();
    song->id = id;
    song->songName = "Song " + id;
    song->singer = "Mira";
    song->week = week;
    song->weekId = "week" + std::to_string(week);
    song->isIncludeInBuild = true;
    song->gameType = SongGameType::VANTOR;
    song->unlockType = SongUnlockType::ALL;
    return song;
  }

  GameResultSceneController* Controller() { return GameResultSceneController::ins.Get(); }
  // A null reference counts as not shown, and so does an active object under an inactive parent.
  bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }

  LevelController* level_ = nullptr;
  std::shared_ptr<engine::FakeStoreReview> review_;
};

}  // namespace tapline::testing
