/*
 * Checks the recorder of the loop stage from capture to replay, as well as the storing and sharing
 * of recordings. A recording is a list of timed actions that opens with a snapshot of the stage
 * and closes with a Finish action; replaying empties the slots and performs the list again. Saved
 * lists go to a file whose id is listed for the song, and shared ones become a short text on the
 * clipboard. The level controller can hand over a pending recording, which Init replays if it
 * belongs to the current song. The tests write the action list and the clock directly where real
 * playing would take too long.
 */
#include "game/modes/loop/loop_game_action_tracking_controller.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/device.h"
#include "engine/services/services.h"
#include "game/catalogue/level_controller.h"
#include "game/storage/dat_file_store.h"
#include "game/storage/player_data_store.h"
#include "tests/game/modes/loop/loop_stage_fixture.h"

namespace tapline {
namespace {

using Type = LoopGameActionType;
using Action = LoopGameActionTrackingData;

// Every stored field, the time to its last bit.
std::string Text(const std::vector<Action>& actions) {
  // An OnClick at time 0 on slot 2 with character 0 reads "0@0/2/0 ". Writing the time as its bits
  // tells apart floats that would print alike. The isPlay flag is left out, so a replayed list
  // still equals a fresh one.
  std::string text;
  for (const Action& a : actions)
    text += std::to_string(static_cast<int>(a.actionType)) + "@" +
            std::to_string(std::bit_cast<uint32_t>(a.time)) + "/" + std::to_string(a.slotIndex) + "/" +
            std::to_string(a.characterIndex) + " ";
  return text;
}

class LoopGameActionTrackingControllerTest : public testing::LoopStageTest {
 protected:
  LoopGameActionTrackingControllerTest() {
    level = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    auto song = std::make_shared<Song>();
    // Pending recordings are matched against this id, and saved ones are listed under it.
    song->id = "loop-song";
    level->listSong = {song};
    level->currentSongId = 0;
    device = std::make_shared<engine::FakeDevice>();
    engine::Services::SetDevice(device);
  }
  // The device service is global and outlives the fixture, so the fake is taken out again for the
  // tests that follow.
  ~LoopGameActionTrackingControllerTest() override { engine::Services::SetDevice(nullptr); }

  LevelController* level = nullptr;
  std::shared_ptr<engine::FakeDevice> device;
};

TEST_F(LoopGameActionTrackingControllerTest, ARecordingStartsWithASnapshotOfTheStage) {
  StartStage();
  // Placing in the order 0, 1, 2 makes slot and character index agree, which is why the expected
  // pairs repeat their number.
  for (int i = 0; i < 3; ++i) Place(Template("Voice" + std::to_string(i), 1), i);
  slots[1]->SetMute(true);
  controller->isHorror = true;
  Recorder().StartTracking();
  // The horror switch comes first, then the filled slots in order, each mute right after the click
  // that fills its slot: a replay needs the character in place before it can mute it. All of it
  // happens at time 0.
  EXPECT_EQ(Text(Recorder().trackingDatas), Text({{Type::OnHorror, 0, -1, -1},
                                                  {Type::OnClick, 0, 0, 0},
                                                  {Type::OnClick, 0, 1, 1},
                                                  {Type::ToggleMute, 0, 1, 1},
                                                  {Type::OnClick, 0, 2, 2}}));
}

TEST_F(LoopGameActionTrackingControllerTest, TimesRoundToTwoDecimalsHalfToEvenAndStopEndsWithFinish) {
  struct Row {
    float clock;
    float stored;
  };
  StartStage();
  // 0.125 and 0.375 are exact in binary, so both are true ties: 12.5 goes to the even 12 and 37.5
  // to the even 38. Rounding halves up would turn the first into 0.13.
  for (const Row& row : {Row{0.125f, 0.12f}, Row{0.375f, 0.38f}, Row{35.2712f, 35.27f}}) {
    SCOPED_TRACE(row.clock);
    Recorder().StartTracking();
    Recorder().currentTime = row.clock;
    Recorder().StopTracking();
    // The stage is empty, so the snapshot adds nothing and Finish stands alone.
    ASSERT_EQ(Recorder().trackingDatas.size(), 1u);
    EXPECT_EQ(Text({Recorder().trackingDatas.back()}), Text({{Type::Finish, row.stored, -1, -1}}));
  }
  Recorder().StopTracking();
  EXPECT_EQ(Recorder().trackingDatas.size(), 1u) << "stopping while not recording adds nothing";
}

TEST_F(LoopGameActionTrackingControllerTest, AReplayPlaysOneActionPerFrameAndSkipsForeignPositions) {
  StartStage();
  // Icons are numbered in the order they are made, so drums is character 0 and bass is character 1
  // in the list below.
  LoopCharacterIcon* drums = Icon(Template("Drums", 1));
  LoopCharacterIcon* bass = Icon(Template("Bass", 1));
  Place(Template("Keys", 1), 6);  // the replay starts from empty slots
  Recorder().trackingDatas = {{Type::OnClick, 0, 2, 0},       {Type::OnClick, 0, 3, 1},
                              {Type::OnClick, 0, 9, 0},       {Type::OnClick, 0, 1, 40},
                              {Type::ToggleMute, 0.5f, 3, 1}, {Type::Finish, 0.6f, -1, -1}};
  Recorder().StartReplaying();
  EXPECT_TRUE(slots[6]->IsDefaultCharacter());
  // The length of the replay is the time of its last action.
  EXPECT_FLOAT_EQ(Recorder().maxTime, 0.6f);
  Step();
  EXPECT_EQ(slots[2]->icon.Get(), drums);
  EXPECT_TRUE(slots[3]->IsDefaultCharacter()) << "two actions of one time play on two frames";
  Step();
  EXPECT_EQ(slots[3]->icon.Get(), bass);
  // These two steps cover the two skipped actions. Four frames are only about 0.07 s, so the mute
  // at 0.5 s is still to come.
  Step(2);
  EXPECT_EQ(controller->GetNumCharacterOnSlot(), 2) << "slot 9 and icon 40 name nothing: skipped";
  EXPECT_FALSE(slots[3]->isMute);
  Step(60);
  EXPECT_TRUE(slots[3]->isMute);
  EXPECT_FALSE(Recorder().isReplaying);
  EXPECT_TRUE(Recorder().isPreviewingRecorded) << "the preview holds until stopped";
  // The skipped actions count as played as well; otherwise the replay would never run out of open
  // actions.
  EXPECT_TRUE(std::all_of(Recorder().trackingDatas.begin(), Recorder().trackingDatas.end(),
                          [](const Action& a) { return a.isPlay; }));
  Recorder().StopReplaying();
  EXPECT_FALSE(Recorder().isPreviewingRecorded);
}

TEST_F(LoopGameActionTrackingControllerTest, SharedTextsUseShortKeysWithoutSpacesAndReadBack) {
  // The list is not const because compressing rounds the times in place: 0.125 becomes 0.12 and
  // 31.006 becomes 31.01.
  std::vector<Action> actions = {
      {Type::OnClick, 0.125f, 0, 3}, {Type::ToggleMute, 1.5f, 0, 3}, {Type::Finish, 31.006f, -1, -1}};
  // Key names are shortened across the whole text and not only where they are keys, so the "time"
  // inside this song id turns into "a004" as well.
  const std::string text =
      LoopGameActionTrackingController::CompressActionTrackingData("night time", actions);
  EXPECT_EQ(
      text,
      R"({"a005":"nighta004","a000":[{"a001":0,"a004":0.12,"a002":0,"a003":3},{"a001":1,"a004":1.50,"a002":0,)"
      R"("a003":3},{"a001":3,"a004":31.01,"a002":-1,"a003":-1}]})");
  EXPECT_FLOAT_EQ(actions[0].time, 0.12f) << "the shared list itself is rounded";
  // The times are already rounded, so a second pass changes nothing and gives the same text.
  EXPECT_EQ(LoopGameActionTrackingController::CompressActionTrackingData("night time", actions), text);

  const auto back = LoopGameActionTrackingController::DecompressActionTrackingData(text);
  ASSERT_TRUE(back.Ok()) << back.ErrorMessage();
  EXPECT_EQ(back->songId, "nighttime") << "the id's space is gone, its 'time' comes back";
  EXPECT_EQ(Text(back->actionTrackingDatas), Text(actions));
  // The full key names are accepted too, and an unknown key such as "x" is ignored.
  const auto longForm = LoopGameActionTrackingController::DecompressActionTrackingData(
      R"({"songId":"s","actionTrackingDatas":[{"actionType":1,"time":2,"slotIndex":4,"characterIndex":5,"x":1}]})");
  ASSERT_TRUE(longForm.Ok());
  EXPECT_EQ(Text(longForm->actionTrackingDatas), Text({{Type::ToggleMute, 2, 4, 5}}));

  // Each text must come back as an error: no JSON, a wrong root, a list or value of the wrong
  // type, or a number that doesn't fit. 1e300 is beyond a float's 3.4e38, and 99999999999 is
  // beyond a 32-bit int's 2147483647.
  for (const char* bad :
       {"", "hello", "[1,2]", R"({"a000":{"a001":1}})", R"({"a000":[{"a001":"x"}]})", R"({"a005":7})",
        R"({"a000":[{"a004":1e300}]})", R"({"a000":[{"a002":99999999999}]})"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(LoopGameActionTrackingController::DecompressActionTrackingData(bad).Ok());
  }
}

TEST_F(LoopGameActionTrackingControllerTest, SavingStoresTheFileBeforeListingItAndSharingFillsTheClipboard) {
  StartStage();
  // 30.25 has two decimals and is exact in binary, so neither the rounding nor the trip through
  // text can alter its bits.
  Recorder().trackingDatas = {{Type::OnClick, 0, 1, 2}, {Type::Finish, 30.25f, -1, -1}};
  ASSERT_TRUE(Recorder().SaveRecordedAction("loop-song").Ok());
  const std::vector<std::string> ids = PlayerDataStore::GetRecordedList("loop-song");
  ASSERT_EQ(ids.size(), 1u);
  // The listed id is also the key of the stored file.
  const auto stored = DatFileStore::Instance().Load<std::vector<Action>>(ids[0]);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(Text(*stored), Text(Recorder().trackingDatas)) << "read back bit for bit";

  Recorder().ShareRecordedAction("loop-song");
  const auto pasted = LoopGameActionTrackingController::DecompressActionTrackingData(device->clipboard);
  ASSERT_TRUE(pasted.Ok());
  EXPECT_EQ(Text(pasted->actionTrackingDatas), Text(*stored));
}

TEST_F(LoopGameActionTrackingControllerTest, APendingRecordingReplaysOnlyForItsOwnSongAndOnlyOnce) {
  struct Row {
    const char* songId;
    bool withAction;
    bool replays;
  };
  StartStage();
  // The id comparison is case-sensitive, and a recording without actions is refused even for the
  // right song.
  for (const Row& row :
       {Row{"loop-song", true, true}, Row{"Loop-Song", true, false}, Row{"loop-song", false, false}}) {
    SCOPED_TRACE(row.songId);
    auto pending = std::make_shared<LoopGameActionTrackingDataWrapper>();
    pending->songId = row.songId;
    if (row.withAction) pending->actionTrackingDatas = {{Type::Finish, 1, -1, -1}};
    level->previewRecordedData = pending;
    // The rows share one recorder, so the flag is cleared to make sure that only this Init can set
    // it.
    Recorder().isPreviewingRecorded = false;
    Recorder().Init();
    EXPECT_EQ(Recorder().isPreviewingRecorded, row.replays);
    // Taking the accepted recording away from the level controller is what keeps a later Init from
    // replaying it again.
    EXPECT_EQ(level->previewRecordedData == nullptr, row.replays) << "a refused recording stays pending";
    Recorder().StopReplaying();
  }
}

}  // namespace
}  // namespace tapline
