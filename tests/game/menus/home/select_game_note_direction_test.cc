/*
 * Builds a song cell in the Home scene with a two-tab note direction selector, and checks how
 * filling the cell, choosing a tab, swapping and watching a rewarded ad change the direction and
 * the lock. A test normally calls Fill first, because choosing up has no effect until the cell has
 * its song. ReadyRewardedAd and WatchLastAd then drive the ad, and the outcome is read from the
 * tabs, the lock mark, the song's unlock state, the toasts and the analytics events. The cell and
 * the tests share one song object, so a change to it shows at the next Fill.
 */
#include "game/menus/home/select_game_note_direction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "game/ads/ads_manager.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/ui/controls/tab_controller.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/menus/home/toast_texts.h"

namespace tapline {
namespace {

using testing::ConfigOverride;

// A song cell on Home carrying the selector: two tabs of one strip and the lock mark.
class SelectGameNoteDirectionTest : public testing::SceneSwitchTest {
 protected:
  SelectGameNoteDirectionTest() {
    // The preferences are emptied before Home opens, so the scene cannot pick up values stored by
    // an earlier test.
    engine::PlayerPrefs::DeleteAll();
    Open(SceneController::SCENE_HOME);
    Step(3);
    cell_ = engine::GameObject::Create("cell")->AddComponent<SongUI>();
    engine::GameObject* strip = engine::GameObject::Create("NoteDirection");
    strip->GetTransform()->SetParent(cell_->GetTransform());
    strip->AddComponent<TabController>();
    selector_ = strip->AddComponent<SelectGameNoteDirection>();
    const auto child = [strip](const char* name) {
      engine::GameObject* object = engine::GameObject::Create(name);
      object->GetTransform()->SetParent(strip->GetTransform());
      return object;
    };
    selector_->tabNoteDown = child("TabDown")->AddComponent<TabHeader>();
    selector_->tabNoteUp = child("TabUp")->AddComponent<TabHeader>();
    selector_->iconNoteUpLock = child("Lock");
    cell_->selectGameNoteDirection = selector_;
    // The tabs, the lock and the cell's link to the selector are set before this frame runs, so
    // the components find them in place during it.
    Step();
    // A copy of the catalogue's song, so switching hasNoteUpMode on and off leaves the catalogue's
    // own entry unchanged.
    song_ = std::make_shared<Song>(*LevelController::ins->GetSong("week1_dawn"));
    song_->hasNoteUpMode = true;
  }

  void Fill(GameMode mode = GameMode::FreePlay) {
    // The mode is set before SetInfo, so the fill shows the lock for the mode asked for.
    cell_->gameMode = mode;
    cell_->SetInfo("1", song_, 0, 0, false, true, 0, nullptr);
  }
  bool Up() const { return selector_->noteDirection == NoteDirection::DOWN_TO_UP; }
  // Which tab is on: "up", "down", or "both"/"none" for a broken strip.
  std::string TabOn() const {
    const bool up = selector_->tabNoteUp->active, down = selector_->tabNoteDown->active;
    return up && down ? "both" : up ? "up" : down ? "down" : "none";
  }
  // The state after a failed unlock. The toasts are compared as a whole list, so a second message
  // fails as surely as a wrong one.
  void ExpectStillDown(const std::string& toast) {
    EXPECT_FALSE(Up());
    EXPECT_EQ(TabOn(), "down");
    EXPECT_TRUE(Locked());
    EXPECT_FALSE(song_->IsNoteUpUnlocked(GameMode::FreePlay));
    EXPECT_EQ(testing::ToastTexts(), std::vector<std::string>{toast});
    EXPECT_EQ(UnlockEvents(), 0);
  }
  bool Locked() const { return selector_->iconNoteUpLock->ActiveSelf(); }
  bool Shown() const { return selector_->GetGameObject()->ActiveSelf(); }
  int UnlockEvents() const {
    int count = 0;
    // An event without a name reads as an empty string and is passed over.
    for (const auto& event : analytics_->Events())
      if (event.value("name", "") == "SelectGameNoteDirection:Unlock:week1_dawn") ++count;
    return count;
  }

  SongUI* cell_ = nullptr;
  SelectGameNoteDirection* selector_ = nullptr;
  SongPtr song_;
};

TEST_F(SelectGameNoteDirectionTest, TheCellsFillShowsTheSelectorOnlyForSongsWithANoteUpLayout) {
  Fill();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(TabOn(), "down");
  EXPECT_TRUE(Locked());

  // Writing the field directly goes past the lock and the ad, so only the effect of the fill is
  // under test here.
  selector_->noteDirection = NoteDirection::DOWN_TO_UP;
  song_->hasNoteUpMode = false;
  Fill();
  EXPECT_FALSE(Shown()) << "hidden whatever the direction";
  EXPECT_TRUE(Up()) << "the fill keeps the choice";

  song_->hasNoteUpMode = true;
  Fill();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(TabOn(), "up") << "a refill shows the kept choice";
}

TEST_F(SelectGameNoteDirectionTest, TheRewardUnlocksTheNoteUpLayoutForThatSongAndModeOnly) {
  Fill();
  // An ad has to be ready before the tap; otherwise the choice ends in a toast, as a later test
  // shows. The macro is needed because an ASSERT inside a helper returns only from that helper.
  ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
  selector_->SelectGameNoteUp();
  EXPECT_FALSE(Up()) << "nothing changes before the reward";
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
  EXPECT_TRUE(Up());
  EXPECT_EQ(TabOn(), "up");
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(song_->IsNoteUpUnlocked(GameMode::FreePlay));
  EXPECT_EQ(UnlockEvents(), 1);

  Fill();
  EXPECT_FALSE(Locked()) << "the next fill of the song in that mode";
  Fill(GameMode::StoryMode);
  EXPECT_TRUE(Locked()) << "unlocked per mode";

  // Unlocked: up is chosen at once, without an ad.
  Fill();
  selector_->SelectGameNoteDown();
  // The count is taken after the rewarded ad, which is already in the list, so an equal count
  // afterwards means that this choice showed no further ad.
  const size_t ads = ads_->Shown().size();
  selector_->SelectGameNoteUp();
  EXPECT_TRUE(Up());
  EXPECT_EQ(ads_->Shown().size(), ads);
}

TEST_F(SelectGameNoteDirectionTest, WithoutAnAdDownStaysAndAToastSaysWhy) {
  Fill();
  selector_->SelectGameNoteUp();  // no fill: nothing to show
  ExpectStillDown("No ads or network is not available, please try again later");
}

TEST_F(SelectGameNoteDirectionTest, ASkippedAdLeavesDownAndSaysSo) {
  Fill();
  ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
  selector_->SelectGameNoteUp();
  // False ends the ad without its reward.
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(false));
  ExpectStillDown("This ad is skipped");
}

TEST_F(SelectGameNoteDirectionTest, SwapFlipsTheDirectionAndNeedsNoAdWhileUnlockingIsOff) {
  // The override comes before Fill, so the lock mark is already off when the cell is filled.
  ConfigOverride<int> noLock(GameConfig::IS_LOCK_NOTE_UP, 0);
  Fill();
  EXPECT_FALSE(Locked());
  selector_->SwapGameNote();
  EXPECT_TRUE(Up());
  EXPECT_EQ(TabOn(), "up");
  selector_->SwapGameNote();
  EXPECT_FALSE(Up());
  EXPECT_EQ(TabOn(), "down");
  EXPECT_TRUE(ads_->Shown().empty());
}

TEST_F(SelectGameNoteDirectionTest, SwapFromUpSelectsDownWithoutAnAdEvenWhenLocked) {
  Fill();
  // While the lock is on, SelectGameNoteUp waits for a reward, so the state of up and still locked
  // is set by hand.
  selector_->noteDirection = NoteDirection::DOWN_TO_UP;
  selector_->SwapGameNote();
  EXPECT_FALSE(Up());
  EXPECT_EQ(TabOn(), "down");
  EXPECT_TRUE(ads_->Shown().empty());
}

TEST_F(SelectGameNoteDirectionTest, BeforeAnyFillChoosingUpDoesNothing) {
  // No ad is ready here either, yet the choice must not get as far as asking for one.
  selector_->SelectGameNoteUp();
  EXPECT_FALSE(Up());
  EXPECT_TRUE(ads_->Shown().empty());
}

}  // namespace
}  // namespace tapline
