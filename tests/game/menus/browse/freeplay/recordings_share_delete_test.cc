// Sharing and deleting the stored recordings of a song from the free-play list's recordings panel.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/io/data_folder.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/browse/freeplay/list_recorded_controller.h"
#include "game/menus/browse/freeplay/recorded_item_ui.h"
#include "game/menus/browse/freeplay/recorded_preview_popup.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/modes/loop/loop_game_action_tracking_controller.h"
#include "game/storage/dat_file_store.h"
#include "game/storage/player_data_store.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

// Every test starts in the mode select scene with the recordings of the song tutorial on show.
// Four ids are listed, but only two have a file: 1700000000000 holds one action, and 12a holds an
// empty list.
class RecordingsShareDeleteTest : public testing::SceneSwitchTest {
 protected:
  // Order matters here: the data folder and the device are replaced before the first scene opens,
  // so the files saved below go to the temporary folder and a share ends in the fake's clipboard,
  // where the tests read it.
  RecordingsShareDeleteTest() {
    engine::DataFolder::SetRoot(folder_.Path());
    engine::PlayerPrefs::DeleteAll();
    device_ = std::make_shared<engine::FakeDevice>();
    engine::Services::SetDevice(device_);
    // This is static state, so a value left by an earlier test would otherwise carry over into
    // this one.
    ModeSelectController::preSubscene.reset();
    Open(SceneController::SCENE_HOME);
    Step(3);
    // A saved recording, one whose file is gone, and two foreign ids that must never reach a file.
    PlayerDataStore::SetRecordedList("tutorial", {"1700000000000", "1700000001000", "../x", "12a"});
    EXPECT_TRUE(DatFileStore::Instance().Save(
        std::vector<LoopGameActionTrackingData>{{LoopGameActionType::OnClick, 0.5f, 1, 2}}, "1700000000000"));
    // A file a foreign id would name if it were used as a path.
    EXPECT_TRUE(DatFileStore::Instance().Save(std::vector<LoopGameActionTrackingData>{}, "12a"));
    // The sub-scene is stored before the scene opens, so that mode select comes up on the
    // free-play list, where the song cells searched for below live.
    engine::PlayerPrefs::SetString(SceneController::SCENE_MODE_SELECT() + SceneController::kSubSceneKeySuffix,
                                   "FreePlay");
    Open(SceneController::SCENE_MODE_SELECT());
    Step(3);
    for (SongUI* cell : engine::FindObjectsOfType<SongUI>())
      if (cell->songID == "tutorial") cell_ = cell;
    // GoogleTest's ASSERT macros cannot be used in a constructor, so a missing cell is recorded
    // here and the tap is guarded by hand. The test body still runs afterwards, with cell_ null.
    EXPECT_NE(cell_, nullptr);
    if (cell_) {
      EXPECT_TRUE(engine::testing::Tap(*world_, cell_->btnPreviewRecorded.Get()));
    }
    Step(2);
  }
  // The root and the device are process-wide and must not outlive the test. This body runs before
  // the members are destroyed, so the root is cleared while folder_ still exists.
  ~RecordingsShareDeleteTest() override {
    engine::Services::SetDevice(nullptr);
    engine::DataFolder::SetRoot({});
  }

  // Gives the visible row of an id. A row object that still carries the id but is hidden is passed
  // over, so null means "not shown" and not "destroyed".
  static RecordedItemUI* RowOf(const std::string& id) {
    for (RecordedItemUI* row : engine::FindObjectsOfType<RecordedItemUI>())
      if (row->recordedId == id && row->GetGameObject()->ActiveInHierarchy()) return row;
    return nullptr;
  }
  ::testing::AssertionResult TapButton(const std::string& id, const char* button) {
    // The button is looked for under this row's own object, because every row has buttons of the
    // same names. A missing row becomes a failure that names the id, instead of a null
    // dereference.
    RecordedItemUI* row = RowOf(id);
    if (!row) return ::testing::AssertionFailure() << "no row " << id;
    return engine::testing::Tap(*world_, *row->GetGameObject(), button);
  }

  engine::testing::TempFolder folder_;
  std::shared_ptr<engine::FakeDevice> device_;
  SongUI* cell_ = nullptr;
};

TEST_F(RecordingsShareDeleteTest, ShareCopiesTheStoredRecordingAndRefusesRowsWithoutOne) {
  ASSERT_TRUE(TapButton("1700000000000", "BtnShare"));
  // The clipboard text is decoded again rather than compared as a string. The 2 expected below is
  // the last field of the action {OnClick, 0.5f, 1, 2} that the fixture saved.
  const auto shared = LoopGameActionTrackingController::DecompressActionTrackingData(device_->clipboard);
  ASSERT_TRUE(shared.Ok()) << device_->clipboard;
  EXPECT_EQ(shared->songId, "tutorial");
  ASSERT_EQ(shared->actionTrackingDatas.size(), 1u);
  EXPECT_EQ(shared->actionTrackingDatas[0].characterIndex, 2);

  // The three ids fail for different reasons: 1700000001000 has no file, while 12a does have one,
  // so an empty clipboard there shows that the id itself was refused.
  for (const char* id : {"1700000001000", "12a", "../x"}) {
    SCOPED_TRACE(id);
    // Cleared in every round, since text left by an earlier share would hide whether this tap
    // copied anything.
    device_->clipboard.clear();
    ASSERT_TRUE(TapButton(id, "BtnShare"));
    EXPECT_TRUE(device_->clipboard.empty()) << "a missing file or a foreign id shares nothing";
  }
}

TEST_F(RecordingsShareDeleteTest, DeleteRemovesTheRowAndItsFileAndTheLastOneClosesThePanel) {
  ASSERT_TRUE(TapButton("1700000000000", "BtnDelete"));
  Step(2);
  // The other ids stay in their stored order, foreign ones included.
  EXPECT_EQ(PlayerDataStore::GetRecordedList("tutorial"),
            (std::vector<std::string>{"1700000001000", "../x", "12a"}));
  EXPECT_FALSE(DatFileStore::Instance().Load<std::vector<LoopGameActionTrackingData>>("1700000000000"));
  EXPECT_EQ(RowOf("1700000000000"), nullptr);
  ListRecordedController* panel = ListRecordedController::instance.Get();
  ASSERT_NE(panel, nullptr);
  // Three rows are left, so the panel has to stay open at this point; it closes only after the
  // loop below has removed them.
  EXPECT_TRUE(panel->container->ActiveInHierarchy());

  for (const char* id : {"12a", "../x", "1700000001000"}) {
    ASSERT_TRUE(TapButton(id, "BtnDelete")) << id;
    Step(2);
  }
  // The load is tested for success and not for content, as the file was saved with an empty list.
  EXPECT_TRUE(DatFileStore::Instance().Load<std::vector<LoopGameActionTrackingData>>("12a"))
      << "a foreign id deletes no file";
  EXPECT_TRUE(PlayerDataStore::GetRecordedList("tutorial").empty());
  EXPECT_FALSE(panel->container->ActiveInHierarchy());
  // With no recordings left, the song's cell also hides the button that opened the panel.
  EXPECT_FALSE(cell_->btnPreviewRecorded->ActiveSelf());
}

TEST_F(RecordingsShareDeleteTest, APastedRecordingOpensItsSongAndABadOneIsRefused) {
  LevelController* level = LevelController::ins.Get();
  ASSERT_NE(level, nullptr);
  std::vector<LoopGameActionTrackingData> actions = {{LoopGameActionType::OnClick, 0, 1, 2}};
  struct Row {
    std::string text;
    // Whether previewRecordedData is set after the preview tap. A well-formed recording of an
    // unknown song decodes, so it is kept as pending although no scene opens for it.
    bool pending;
  };
  const Row rows[] = {
      {"", false},
      {"not a recording", false},
      {LoopGameActionTrackingController::CompressActionTrackingData("no-such-song", actions), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // The level controller is shared by all the rows, so data left by one row would count as the
    // result of the next.
    level->previewRecordedData.reset();
    ASSERT_TRUE(engine::testing::Tap(*world_, "BtnPaste"));
    engine::GameObject* popup = engine::GameObject::Find("RecordedPreviewPopup");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(engine::testing::TypeOver(
        *world_, popup->GetComponent<RecordedPreviewPopup>()->recordDataInputField->GetGameObject(),
        row.text));
    ASSERT_TRUE(engine::testing::Tap(*world_, *popup, "Box/BtnPreview"));
    EXPECT_EQ(level->previewRecordedData != nullptr, row.pending);
    EXPECT_EQ(Active(), SceneController::SCENE_MODE_SELECT()) << "nothing opens";
    ASSERT_TRUE(engine::testing::Tap(*world_, *popup, "Box/BtnClose"));
  }

  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnPaste"));
  engine::GameObject* popup = engine::GameObject::Find("RecordedPreviewPopup");
  ASSERT_TRUE(engine::testing::TypeOver(
      *world_, popup->GetComponent<RecordedPreviewPopup>()->recordDataInputField->GetGameObject(),
      LoopGameActionTrackingController::CompressActionTrackingData("tutorial", actions)));
  ASSERT_TRUE(engine::testing::Tap(*world_, *popup, "Box/BtnPreview"));
  // Asserted before the scene is stepped, while the decoded recording is still waiting on the
  // level controller.
  ASSERT_NE(level->previewRecordedData, nullptr);
  EXPECT_EQ(level->previewRecordedData->songId, "tutorial");
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME, 240), 0) << "the recording's song starts";
}

}  // namespace
}  // namespace tapline
