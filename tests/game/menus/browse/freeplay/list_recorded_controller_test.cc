/*
 * Follows recorded runs of a song from storage to playback: the row button that offers them, the
 * panel that lists them and the hand-over to the song. The ids stored under a song name both the
 * list entries and the files with the recorded actions, and an id doubles as the time of saving
 * from which the title is made. Clicking a row's button fills the panel, and playing an entry puts
 * its actions into LevelController's previewRecordedData before the song's scene starts.
 */
#include "game/menus/browse/freeplay/list_recorded_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/data_folder.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/menus/browse/freeplay/recorded_item_ui.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/storage/dat_file_store.h"
#include "game/storage/loop_game_action_tracking_data.h"
#include "game/storage/player_data_store.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using testing::ConfigOverride;

class PreviewRecordedButtonTest : public engine::testing::WorldTest {};

TEST_F(PreviewRecordedButtonTest, ShownForASongWithARecordingWhileRecordingIsOnAndTheListIsThere) {
  engine::PlayerPrefs::DeleteAll();
  auto* cell = engine::GameObject::Create("Cell")->AddComponent<SongUI>();
  engine::GameObject* button = engine::GameObject::Create("BtnPreviewRecorded");
  cell->btnPreviewRecorded = button;
  engine::GameObject* panel = engine::GameObject::Create("ListRecorded");
  panel->AddComponent<ListRecordedController>();
  struct Case {
    const char* what;
    SongGameType gameType;
    int recording;
    bool stored;
    bool withPanel;
    bool shown;
  };
  // The first case has all that is needed, and four of the others take one thing away. The
  // loop-mixing song keeps the button with the setting at 2, so 1 and 2 both count as on. The case
  // without a panel must stay last, because it destroys the one that the rest share.
  for (const Case& c : {
           Case{"all there", SongGameType::VANTOR, 1, true, true, true},
           Case{"a web-game song", SongGameType::WUMBIX_HTML, 1, true, true, false},
           Case{"recording off", SongGameType::VANTOR, 0, true, true, false},
           Case{"a loop-mixing song", SongGameType::WUMBIX, 2, true, true, true},
           Case{"nothing stored", SongGameType::VANTOR, 1, false, true, false},
           Case{"no list to open", SongGameType::VANTOR, 1, true, false, false},
       }) {
    SCOPED_TRACE(c.what);
    ConfigOverride<int> recording(GameConfig::ENABLE_RECORDED_ACTION_TRACKING, c.recording);
    // Written in each pass, with an empty list too, so no recording is left from the case before.
    PlayerDataStore::SetRecordedList(
        "mix", c.stored ? std::vector<std::string>{"1700000000000"} : std::vector<std::string>{});
    if (!c.withPanel) engine::DestroyImmediate(panel);
    auto song = std::make_shared<Song>();
    song->id = "mix";
    song->gameType = c.gameType;
    // The button's state is settled while the cell takes its song, so SetInfo runs again after
    // each change.
    cell->SetInfo("1", song, 0, 0, false, true, 0, nullptr);
    EXPECT_EQ(button->ActiveSelf(), c.shown);
  }
}

TEST(RecordedTitleTest, AnIdIsTheTimeOfSavingAndAnythingElseAnInvalidDate) {
  // Ids count milliseconds from the start of 1970 in UTC: 1700000000000 is 1700000000 seconds,
  // which is 22:13:20 on 14 November 2023. Negative ids reach back to year 1. The id
  // 253402300800000 is the first moment of year 10000, past the accepted range, and the string of
  // nines does not fit in 64 bits.
  const std::map<std::string, std::string> titles = {
      {"1700000000000", "14/11/2023 22:13:20"},
      {"0", "01/01/1970 00:00:00"},
      {"-62135596800000", "01/01/0001 00:00:00"},
      {"abc", ListRecordedController::kInvalidDateText},
      {"", ListRecordedController::kInvalidDateText},
      {"12x", ListRecordedController::kInvalidDateText},
      {"253402300800000", ListRecordedController::kInvalidDateText},
      {"99999999999999999999", ListRecordedController::kInvalidDateText},
  };
  for (const auto& [id, title] : titles) EXPECT_EQ(ListRecordedController::TitleOf(id), title) << id;
}

// The free-play list of the mode select, with recordings of its first song stored.
class RecordingsListTest : public testing::SceneSwitchTest {
 protected:
  RecordingsListTest() {
    // The root moves to the temporary folder before anything is saved, so the recording's file
    // lands there.
    engine::DataFolder::SetRoot(folder_.Path());
    engine::PlayerPrefs::DeleteAll();
    ModeSelectController::preSubscene.reset();
    Open(SceneController::SCENE_HOME);
    Step(3);
    // Three ids are listed, but a file is saved just for 1700000000000; the other two are entries
    // without recorded actions.
    PlayerDataStore::SetRecordedList("tutorial", {"1700000000000", "abc", "0"});
    LoopGameActionTrackingData action;
    action.actionType = LoopGameActionType::ToggleMute;
    action.time = 1.5f;
    action.slotIndex = 2;
    EXPECT_TRUE(
        DatFileStore::Instance().Save(std::vector<LoopGameActionTrackingData>{action}, "1700000000000"));
    // The mode select goes to the remembered sub-screen when it opens, so this has to be stored
    // first for the free-play rows to be there.
    engine::PlayerPrefs::SetString(SceneController::SCENE_MODE_SELECT() + SceneController::kSubSceneKeySuffix,
                                   "FreePlay");
    Open(SceneController::SCENE_MODE_SELECT());
    Step(3);
  }
  // The body runs before folder_ is destroyed, so the data root no longer points at the folder
  // when it goes.
  ~RecordingsListTest() override { engine::DataFolder::SetRoot({}); }

  static SongUI* Row(const std::string& songId) {
    for (SongUI* cell : engine::FindObjectsOfType<SongUI>())
      if (cell->songID == songId) return cell;
    return nullptr;
  }
  // The shown rows of the recordings list: id → title.
  static std::map<std::string, std::string> Recordings() {
    // Keyed by id, so a comparison says nothing about the order of the rows.
    std::map<std::string, std::string> rows;
    for (RecordedItemUI* row : engine::FindObjectsOfType<RecordedItemUI>())
      rows[row->recordedId] = row->titleTxt->Text();
    return rows;
  }

  engine::testing::TempFolder folder_;
};

TEST_F(RecordingsListTest, TheRowsButtonListsTheSongsRecordingsAndPlayingOneHandsItToTheSong) {
  SongUI* cell = Row("tutorial");
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(cell->btnPreviewRecorded->ActiveInHierarchy());
  // This song may have no cell at the moment, and then Row returns null; the lookup is tested
  // before its button is read.
  EXPECT_FALSE(Row("week1_drift") && Row("week1_drift")->btnPreviewRecorded->ActiveSelf())
      << "nothing stored";

  cell->btnPreviewRecorded->GetComponent<engine::Button>()->onClick.Invoke();
  ListRecordedController* panel = ListRecordedController::instance.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->container->ActiveInHierarchy());
  EXPECT_EQ(panel->songNameTxt->Text(), cell->song->songName);
  Step(2);
  EXPECT_EQ(Recordings(),
            (std::map<std::string, std::string>{{"1700000000000", "14/11/2023 22:13:20"},
                                                {"abc", ListRecordedController::kInvalidDateText},
                                                {"0", "01/01/1970 00:00:00"}}));

  RecordedItemUI* saved = nullptr;
  for (RecordedItemUI* row : engine::FindObjectsOfType<RecordedItemUI>())
    if (row->recordedId == "1700000000000") saved = row;
  ASSERT_NE(saved, nullptr);
  saved->OnClickPlay();
  const auto& recording = LevelController::ins->previewRecordedData;
  ASSERT_NE(recording, nullptr);
  EXPECT_EQ(recording->songId, "tutorial");
  ASSERT_EQ(recording->actionTrackingDatas.size(), 1u);
  EXPECT_EQ(recording->actionTrackingDatas[0].actionType, LoopGameActionType::ToggleMute);
  EXPECT_EQ(recording->actionTrackingDatas[0].slotIndex, 2);
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME, 240), 0) << "the row's song starts";
}

TEST_F(RecordingsListTest, ARecordingWithoutItsFileHandsOverNoActions) {
  SongUI* cell = Row("tutorial");
  ASSERT_NE(cell, nullptr);
  cell->OnClickPreviewRecorded();
  Step(2);
  // The id 0 is listed, but no file was saved under it. The hand-over still happens, with the song
  // id set and an empty list of actions rather than a null pointer.
  for (RecordedItemUI* row : engine::FindObjectsOfType<RecordedItemUI>())
    if (row->recordedId == "0") row->OnClickPlay();
  ASSERT_NE(LevelController::ins->previewRecordedData, nullptr);
  EXPECT_EQ(LevelController::ins->previewRecordedData->songId, "tutorial");
  EXPECT_TRUE(LevelController::ins->previewRecordedData->actionTrackingDatas.empty());
}

TEST_F(RecordingsListTest, TheListOpensOverEverySubScreenWhoseRowsOfferIt) {
  engine::GameObject* practice = engine::FindObjectByName("PracticeFreePlay");
  ASSERT_NE(practice, nullptr);
  engine::GameObject* list = engine::FindObjectByName("ListRecorded");
  ASSERT_NE(list, nullptr);
  // Sibling indexes can be compared only under one parent, so that is established first.
  ASSERT_EQ(list->GetTransform()->Parent(), practice->GetTransform()->Parent());
  EXPECT_GT(list->GetTransform()->GetSiblingIndex(), practice->GetTransform()->GetSiblingIndex())
      << "drawn after, so over, the practice list";
}

}  // namespace
}  // namespace tapline
