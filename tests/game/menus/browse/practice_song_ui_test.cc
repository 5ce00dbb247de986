/*
 * Checks how a practice row differs from a free-play row filled with the same song: the
 * note-direction selector, the start event and the web mini-game record. The fixture opens Home
 * first, because the song comes from the level controller there. Rows are made by NewRow, then
 * completed by Fill before a test acts on them. Starting a row writes to the shared level
 * controller and adds to one running list of analytics events, so the tests reset or measure that
 * state around each start.
 */
#include "game/menus/browse/freeplay/practice_song_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/browse/options/select_mode.h"
#include "game/menus/home/select_game_note_direction.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline {
namespace {

// A free-play and a practice row over the built-in catalogue, each with a difficulty selector and a
// note-direction selector, filled with a web mini-game song that has a note-up mode.
class PracticeSongUITest : public testing::SceneSwitchTest {
 protected:
  PracticeSongUITest() {
    engine::PlayerPrefs::DeleteAll();
    Open(SceneController::SCENE_HOME);
    Step(3);
    // A copy, so the two changes below leave the catalogue's own song as it was.
    song_ = std::make_shared<Song>(*LevelController::ins->GetSong("week1_dawn"));
    song_->hasNoteUpMode = true;
    song_->gameType = SongGameType::WUMBIX_HTML;
  }

  // Gives the row its two selectors and fills it.
  SongUI* Fill(SongUI* cell) {
    engine::GameObject* root = cell->GetGameObject();
    const auto child = [root](const char* name) -> engine::GameObject* {
      engine::GameObject* object = engine::GameObject::Create(name);
      object->GetTransform()->SetParent(root->GetTransform());
      return object;
    };
    cell->selectMode = child("SelectMode")->AddComponent<SelectMode>();
    cell->selectGameNoteDirection = child("NoteDirection")->AddComponent<SelectGameNoteDirection>();
    // Both row classes get the same mode, so a difference between them comes from the class and
    // not from this field.
    cell->gameMode = GameMode::PracticeFreePlay;
    cell->SetInfo("1", song_, 0, 0, false, true, 0, nullptr);
    return cell;
  }
  template <class Cell>
  static Cell* NewRow() {
    return engine::GameObject::Create("row")->AddComponent<Cell>();
  }
  // Names of the design events recorded so far, oldest first; an event without a type reads as ""
  // and is left out.
  std::vector<std::string> DesignEvents() const {
    std::vector<std::string> names;
    for (const auto& event : analytics_->Events())
      if (event.value("type", "") == "design") names.push_back(event.value("name", ""));
    return names;
  }

  SongPtr song_;
};

// The free-play row is the control: it shows the selector for this very song, so the song is not
// why the practice row hides it.
TEST_F(PracticeSongUITest, APracticeRowNeverShowsTheNoteDirectionSelector) {
  SongUI* freePlay = Fill(NewRow<SongUI>());
  EXPECT_TRUE(freePlay->selectGameNoteDirection->GetGameObject()->ActiveSelf()) << "shown for a note-up song";
  SongUI* practice = Fill(NewRow<PracticeSongUI>());
  EXPECT_FALSE(practice->selectGameNoteDirection->GetGameObject()->ActiveSelf());
  practice->RefreshCell();
  EXPECT_FALSE(practice->selectGameNoteDirection->GetGameObject()->ActiveSelf()) << "nor after a refill";
}

TEST_F(PracticeSongUITest, AStartTakesTheRowsDifficultyAndIsReportedAsAPracticeStart) {
  struct Case {
    bool practice;
    std::string event;
    bool webGameRecord;
  };
  for (const Case& c : {Case{false, "FreePlay:PlaySong:week1_dawn", true},
                        Case{true, "PracticeFreePlay:PlaySong:week1_dawn", false}}) {
    SCOPED_TRACE(c.event);
    LevelController* level = LevelController::ins.Get();
    // The free-play case runs first and leaves a record in the shared controller; without the
    // reset the practice case would find it.
    level->html5GameData.reset();
    level->gameDifficultMode = DifficultMode::easy;
    SongUI* row = c.practice ? Fill(NewRow<PracticeSongUI>()) : Fill(NewRow<SongUI>());
    // Set after the fill and unlike the shared easy, so hard in the controller afterwards must
    // come from the start.
    row->selectMode->currentDifficultMode = DifficultMode::hard;
    const size_t before = DesignEvents().size();
    row->StartSong();
    EXPECT_EQ(level->gameDifficultMode, DifficultMode::hard)
        << "the row's difficulty overwrites the shared one";
    EXPECT_EQ(level->gameMode, GameMode::PracticeFreePlay);
    EXPECT_EQ(level->GetCurrentSong()->id, "week1_dawn");
    EXPECT_EQ(level->html5GameData.has_value(), c.webGameRecord);
    const std::vector<std::string> events = DesignEvents();
    // Compares just the tail: with 2 events before the start, the list from index 2 on must hold
    // exactly the one expected name.
    EXPECT_EQ(std::vector<std::string>(events.begin() + static_cast<long>(before), events.end()),
              std::vector<std::string>{c.event});
    EXPECT_TRUE(OverlayShowing());
    // Ends the overlay so that the next case sees the one its own start raises.
    SceneLoading::EndIfShowing();
  }
}

TEST_F(PracticeSongUITest, AnAdUnlockStepKeepsItsFreePlayEventAndPlaysAsAPracticeStart) {
  SongUI* row = Fill(NewRow<PracticeSongUI>());
  row->totalNumAdsToUnlock = 3;
  ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
  row->viewAdsToUnlock();
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
  // One ad of the three is counted under the practice mode, although its event below carries the
  // free-play name.
  EXPECT_EQ(PlayerDataStore::GetSongAdsWatched(GameMode::PracticeFreePlay, "week1_dawn"), 1);
  const std::vector<std::string> events = DesignEvents();
  const auto sent = [&events](const std::string& name) {
    return std::find(events.begin(), events.end(), name) != events.end();
  };
  EXPECT_TRUE(sent("FreePlay:WatchAds:week1_dawn"));
  EXPECT_TRUE(sent("PracticeFreePlay:PlaySong:week1_dawn")) << "the watched ad plays the song";
  EXPECT_FALSE(sent("FreePlay:PlaySong:week1_dawn"));
  SceneLoading::EndIfShowing();
}

}  // namespace
}  // namespace tapline
