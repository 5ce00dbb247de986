// The loop stage's top bar: which record buttons each step of the recorder shows, its time text, the
// minimum and maximum lengths and the menu.
#include "game/modes/loop/loop_game_top_bar_menu_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/data_folder.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/popup_templates.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/menus/home/toast_texts.h"
#include "tests/game/modes/loop/loop_stage_fixture.h"

namespace tapline {
namespace {

class LoopTopBarTest : public testing::LoopStageTest {
 protected:
  LoopTopBarTest() {
    engine::DataFolder::SetRoot(folder_.Path());
    engine::PlayerPrefs::DeleteAll();
    RegisterPopupContent();
    level = MakeLevel();
    device = std::make_shared<engine::FakeDevice>();
    engine::Services::SetDevice(device);
    saved_ = {GameConfig::MIN_TIME_RECORD, GameConfig::MAX_TIME_RECORD,
              GameConfig::ENABLE_RECORDED_ACTION_TRACKING};
  }
  ~LoopTopBarTest() override {
    GameConfig::MIN_TIME_RECORD = saved_[0];
    GameConfig::MAX_TIME_RECORD = saved_[1];
    GameConfig::ENABLE_RECORDED_ACTION_TRACKING = saved_[2];
    engine::Services::SetDevice(nullptr);
    engine::DataFolder::SetRoot({});
  }

  // A bar whose parts are plain objects, all hidden, beside the started stage; `share` false leaves the
  // share button out.
  LoopGameTopBarMenuUI* MakeBar(bool share = true) {
    engine::GameObject* object = engine::GameObject::Create("TopBar");
    auto* bar = object->AddComponent<LoopGameTopBarMenuUI>();
    const auto part = [&](const std::string& name) {
      engine::GameObject* made = engine::GameObject::Create(name);
      made->GetTransform()->SetParent(object->GetTransform(), false);
      made->SetActive(false);
      return made;
    };
    bar->buttonRecord = part("record");
    bar->buttonStopRecord = part("stop");
    bar->buttonPreviewRecord = part("preview");
    bar->buttonStopPreviewRecord = part("stopPreview");
    bar->buttonSaveRecord = part("save");
    bar->buttonDeleteRecord = part("delete");
    if (share) bar->buttonShareRecord = part("share");
    engine::GameObject* time = part("time");
    bar->timeRecordTxt = time->AddComponent<engine::UiText>();
    bar->recordBarMenu = part("recordBar");
    bar->topBar = part("topBar");
    bar->topBarMenu = part("menu");
    bar->listIconAds = part("adIcons");
    bar->buttonRotateScreen = part("rotate");
    Step();
    return bar;
  }
  // The names of the record bar's shown parts, in the bar's order.
  static std::string Shown(const LoopGameTopBarMenuUI& bar) {
    std::string shown;
    for (const engine::GameObject* part :
         {bar.buttonRecord.Get(), bar.buttonStopRecord.Get(), bar.buttonPreviewRecord.Get(),
          bar.buttonStopPreviewRecord.Get(), bar.buttonSaveRecord.Get(), bar.buttonDeleteRecord.Get(),
          bar.buttonShareRecord.Get(),
          bar.timeRecordTxt.Get() ? bar.timeRecordTxt->GetGameObject() : nullptr})
      if (part && part->ActiveSelf()) shown += (shown.empty() ? "" : " ") + part->Name();
    return shown;
  }
  void Play(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }

  engine::testing::TempFolder folder_;
  LevelController* level = nullptr;
  std::shared_ptr<engine::FakeDevice> device;
  std::vector<int> saved_;
};

// Ready, recording, stopped, previewing, stopped again, saved, and a delete from a second stop: each step
// shows exactly its buttons.
TEST_F(LoopTopBarTest, EachStepOfTheRecorderShowsItsButtons) {
  StartStage();
  Place(Template("Beat", 1), 0);
  GameConfig::MIN_TIME_RECORD = 1;
  LoopGameTopBarMenuUI* bar = MakeBar();
  EXPECT_EQ(Shown(*bar), "record");
  struct Step {
    void (LoopGameTopBarMenuUI::*press)();
    float playAfter;
    const char* shown;
  };
  const Step steps[] = {
      {&LoopGameTopBarMenuUI::OnStartRecord, 1.5f, "stop time"},
      {&LoopGameTopBarMenuUI::OnStopRecord, 0, "preview save delete share"},
      {&LoopGameTopBarMenuUI::OnPreviewRecord, 0.2f, "stopPreview time"},
      {&LoopGameTopBarMenuUI::OnStopPreviewRecord, 0, "preview save delete share"},
      {&LoopGameTopBarMenuUI::OnSaveRecord, 0, "record share"},
      {&LoopGameTopBarMenuUI::OnStartRecord, 1.5f, "stop time"},
      {&LoopGameTopBarMenuUI::OnStopRecord, 0, "preview save delete share"},
      {&LoopGameTopBarMenuUI::OnDeleteRecord, 0, "record"},
  };
  for (const Step& step : steps) {
    (bar->*step.press)();
    Play(step.playAfter);
    EXPECT_EQ(Shown(*bar), step.shown);
  }
  EXPECT_EQ(PlayerDataStore::GetRecordedList("loop-song").size(), 1u) << "saved once; delete stores nothing";
  EXPECT_EQ(testing::ToastTexts().back(), "Save record success");
}

// The clock reads minutes and seconds of the recording and the maximum; at the maximum the bar stops the
// recording itself. A replay reads its own clock against its last action.
TEST_F(LoopTopBarTest, TheTimeTextCountsToTheMaximumWhereTheRecordingStops) {
  StartStage();
  LoopGameTopBarMenuUI* bar = MakeBar();
  bar->OnStartRecord();
  Recorder().currentTime = 65.7f;
  Step();
  EXPECT_EQ(bar->timeRecordTxt->Text(), "01:05/05:00");
  Recorder().currentTime = 299.99f;
  Step();
  EXPECT_FALSE(Recorder().isTracking) << "stopped at 300 s";
  EXPECT_EQ(Shown(*bar), "preview save delete share");
  EXPECT_EQ(Recorder().trackingDatas.back().actionType, LoopGameActionType::Finish);

  Recorder().trackingDatas.back().time = 35.27f;
  bar->OnPreviewRecord();
  Step();
  EXPECT_EQ(bar->timeRecordTxt->Text(), "00:00/00:35");
  EXPECT_EQ(LoopGameTopBarMenuUI::TimeText(3600.5f, 6000), "60:00/100:00") << "minutes are not hours";
}

// Under the minimum a stop is refused with a toast; with a minimum above the maximum the bar keeps trying
// at every frame past the maximum and the recording goes on.
TEST_F(LoopTopBarTest, AStopUnderTheMinimumIsRefusedEvenAtTheMaximum) {
  StartStage();
  LoopGameTopBarMenuUI* bar = MakeBar();
  bar->OnStartRecord();
  Play(2);
  bar->OnStopRecord();
  EXPECT_TRUE(Recorder().isTracking);
  EXPECT_EQ(Shown(*bar), "stop time");
  ASSERT_FALSE(testing::ToastTexts().empty());
  EXPECT_EQ(testing::ToastTexts().back(), "Record time too short");

  GameConfig::MIN_TIME_RECORD = 20;
  GameConfig::MAX_TIME_RECORD = 10;
  Recorder().currentTime = 10;
  Play(1);
  EXPECT_TRUE(Recorder().isTracking) << "the minimum still holds";
  Recorder().currentTime = 20;
  Step();
  EXPECT_FALSE(Recorder().isTracking);
}

// The menu opens with the record bar and pauses the stage; closing hides the bar unless a recording is
// being previewed. Without a share button, and with recording switched off, nothing else changes.
TEST_F(LoopTopBarTest, TheMenuShowsTheRecordBarAndKeepsItWhilePreviewing) {
  StartStage();
  Place(Template("Beat", 1), 0);
  GameConfig::MIN_TIME_RECORD = 0;
  LoopGameTopBarMenuUI* bar = MakeBar(false);
  bar->ShowTopBarMenu();
  EXPECT_TRUE(bar->recordBarMenu->ActiveSelf());
  EXPECT_TRUE(bar->topBarMenu->ActiveSelf());
  EXPECT_FALSE(bar->topBar->ActiveSelf());
  EXPECT_FALSE(controller->IsPlaying());
  bar->OnStartRecord();
  EXPECT_TRUE(controller->IsPlaying()) << "recording resumes the stage";
  Play(0.5f);
  bar->OnStopRecord();
  EXPECT_EQ(Shown(*bar), "preview save delete");
  bar->OnPreviewRecord();
  bar->HideTopBarMenu();
  EXPECT_TRUE(bar->recordBarMenu->ActiveSelf()) << "kept while previewing";
  bar->OnStopPreviewRecord();
  bar->ShowTopBarMenu();
  bar->HideTopBarMenu();
  EXPECT_FALSE(bar->recordBarMenu->ActiveSelf());

  GameConfig::ENABLE_RECORDED_ACTION_TRACKING = 0;
  LoopGameTopBarMenuUI* off = MakeBar();
  EXPECT_EQ(Shown(*off), "") << "the scene's visibility stands";
  EXPECT_TRUE(off->buttonRotateScreen->ActiveSelf()) << "a song with no mode list plays in landscape too";
  level->listSong[0]->gameModesAvailable = {GameMode::FreePlay};
  LoopGameTopBarMenuUI* portraitOnly = MakeBar();
  EXPECT_FALSE(portraitOnly->buttonRotateScreen->ActiveSelf());
}

// A recording of this song waiting to be replayed shows the record bar with stop preview and the clock;
// one of another song leaves the record button.
TEST_F(LoopTopBarTest, APendingRecordingOfTheSongStartsInThePreview) {
  auto pending = std::make_shared<LoopGameActionTrackingDataWrapper>();
  pending->songId = "loop-song";
  pending->actionTrackingDatas = {{LoopGameActionType::Finish, 1, -1, -1}};
  level->previewRecordedData = pending;
  LoopGameTopBarMenuUI* bar = MakeBar();
  EXPECT_EQ(Shown(*bar), "stopPreview time");
  EXPECT_TRUE(bar->recordBarMenu->ActiveSelf());
  pending->songId = "Loop-Song";
  EXPECT_EQ(Shown(*MakeBar()), "record");
}

}  // namespace
}  // namespace tapline
