// The shooting list's row: a song needing three ads plays once for each ad and unlocks on the third, a
// failed ad changes nothing, the mode's two event spellings, and a web-game song opening the shooting scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/catalogue/level_controller.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/home/select_game_note_direction.h"
#include "game/menus/shooting/shotting_game_song_ui.h"
#include "game/storage/player_data_store.h"
#include "tests/game/scenes/shooting_menu_fixture.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

// Each test opens the shooting list, takes its first row with a song and taps it, then compares
// the stored ad count, the row's labels, the toasts and the logged events. OpenRow re-dresses the
// row to the wanted number of ads while keeping those already watched, so a test can leave for a
// play and return to the same progress. The event helpers read the analytics recorder by name.
class ShootingSongRowTest : public ShootingMenuTest {
 protected:
  // The first row of the shooting list, shown as locked behind `ads` ads.
  ShottingGameSongUI* OpenRow(int ads) {
    const FreePlayController* list = TapIntoShooterList();
    if (!list) return nullptr;
    // Only the first three data indices are tried, since not every index need hold a shooting row.
    // An index without a cell, or with another kind of cell, fails the cast and is passed over.
    for (int index = 0; index < 3; ++index)
      if (auto* row =
              dynamic_cast<ShottingGameSongUI*>(list->listSongController->scroller->CellAtDataIndex(index));
          row && row->song) {
        if (ads > 0) {
          // Ads already watched come off the remaining count: with 3 required and 1 watched, the
          // row is set up with 2 to go.
          const int watched = PlayerDataStore::GetSongAdsWatched(row->gameMode, row->songID);
          row->SetInfo("1", row->song, 0, ads - watched, false, false, ads, list->listSongController.Get());
        }
        return row;
      }
    ADD_FAILURE() << "no shooting row";
    return nullptr;
  }
  std::vector<std::string> DesignEvents() const {
    std::vector<std::string> names;
    // A missing type or name reads as an empty string, so events of other shapes are filtered out
    // instead of raising an error.
    for (const auto& event : analytics_->Events())
      if (event.value("type", "") == "design") names.push_back(event.value("name", ""));
    return names;
  }
  bool Logged(const std::string& name) const {
    const std::vector<std::string> events = DesignEvents();
    return std::find(events.begin(), events.end(), name) != events.end();
  }
};

TEST_F(ShootingSongRowTest, EachOfThreeAdsPlaysTheSongAndTheThirdUnlocksIt) {
  std::string first;
  // Each ad ends in the shooting scene, so every pass walks back to the list from home. The stored
  // count is what carries over between passes.
  for (int ad = 1; ad <= 3; ++ad) {
    SCOPED_TRACE(ad);
    ShottingGameSongUI* row = OpenRow(3);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->selectGameNoteDirection->GetGameObject()->ActiveSelf()) << "no direction choice";
    const std::string id = row->songID;
    const GameMode mode = row->gameMode;
    // The id from the first pass is kept, because the counts add up only if every pass opens the
    // same song.
    if (first.empty()) first = id;
    ASSERT_EQ(id, first) << "the same song each time";
    ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
    // The list comes back scrolled to the song last played.
    ASSERT_TRUE(engine::testing::ScrollIntoView(*world_, *row->GetGameObject(),
                                                *row->listSongController->scroller->GetGameObject()));
    ASSERT_TRUE(engine::testing::Tap(*world_, *row->GetGameObject(), "BtnUnlockAds"));
    Step(20);
    ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
    EXPECT_EQ(PlayerDataStore::GetSongAdsWatched(mode, id), ad);
    EXPECT_EQ(row->unlockGroup->ActiveSelf(), ad == 3) << "locked until the third ad";
    if (ad < 3) {
      // The label counts down, "x2" after the first ad and "x1" after the second. After the third
      // the row is unlocked and the label no longer matters.
      EXPECT_EQ(row->numAdsRemainText->Text(), "x" + std::to_string(3 - ad));
    }
    const std::vector<std::string> toasts = ShownToasts();
    // The comparison works both ways: the toast must appear on the third ad and must be absent on
    // the first two.
    EXPECT_EQ(std::find(toasts.begin(), toasts.end(), "Unlocked successfully") != toasts.end(), ad == 3);
    ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_SHOTTING_GAME, 240), 0) << "every ad grants a play";
    // The ad event and the play event spell the mode differently. Both are matched exactly, so
    // unifying the spelling would fail here.
    EXPECT_TRUE(Logged("ShottingGameFreePlay:WatchAds:" + id));
    EXPECT_TRUE(Logged("ShootingGameFreePlay:PlaySong:" + id));
  }
}

TEST_F(ShootingSongRowTest, AFailedAdCountsNothingAndSaysSo) {
  ShottingGameSongUI* row = OpenRow(3);
  ASSERT_NE(row, nullptr);
  const std::string id = row->songID;
  // With no fill the ad request cannot succeed, which leads the tap into the failure path.
  ads_->SetFill(false);
  ASSERT_TRUE(engine::testing::Tap(*world_, *row->GetGameObject(), "BtnUnlockAds"));
  Step(20);
  EXPECT_EQ(PlayerDataStore::GetSongAdsWatched(row->gameMode, id), 0);
  const std::vector<std::string> toasts = ShownToasts();
  EXPECT_NE(
      std::find(toasts.begin(), toasts.end(), "No ads or network is not available, please try again later"),
      toasts.end());
  // Staying in the mode select scene shows that a failed ad grants no play either.
  EXPECT_EQ(Active(), SceneController::SCENE_MODE_SELECT());
}

TEST_F(ShootingSongRowTest, AWebGameSongOpensTheShootingScene) {
  ShottingGameSongUI* row = OpenRow(0);
  ASSERT_NE(row, nullptr);
  // Zero ads leaves the row as the list built it, and only the song's type is changed before the
  // tap. The mode must decide the scene, not this type.
  row->song->gameType = SongGameType::WUMBIX_HTML;
  ASSERT_TRUE(engine::testing::Tap(*world_, *row->GetGameObject(), "UnlockGroup/BtnPlay"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_SHOTTING_GAME, 240), 0);
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::FreePlayShottingGame);
}

}  // namespace
}  // namespace tapline::testing
