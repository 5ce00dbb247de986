// The loop-mixing song as a player reaches it: Free Play, the loop song's row, its stage, characters
// placed by taps and a drag, muted, soloed, removed, a recording made and saved, then replayed from the
// row's recordings.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/services/services.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_recorded_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/recorded_item_ui.h"
#include "game/menus/browse/freeplay/recorded_preview_popup.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/modes/loop/loop_character.h"
#include "game/modes/loop/loop_character_icon.h"
#include "game/modes/loop/loop_character_slot.h"
#include "game/modes/loop/loop_game_action_tracking_controller.h"
#include "game/modes/loop/loop_game_top_bar_menu_ui.h"
#include "game/modes/loop/loop_music_controller.h"
#include "game/modes/loop/music_loop_game_controller.h"
#include "game/scenes/loop_scene_content.h"
#include "game/storage/player_data_store.h"
#include "tests/game/scenes/figure_dance_checks.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

class LoopRoadTest : public MenuTapTest {
 protected:
  LoopRoadTest() {
    world_->Service<engine::Renderer>();
    engine::AudioClip::RegisterResourceLoader();
  }

  // Free play scrolled to the loop song's row; null when it is not listed.
  SongUI* LoopRow() { return LoopRowIn(TapIntoFreePlay()); }
  // The loop song's row of this free play, jumped to; null when it is not listed.
  SongUI* LoopRowIn(FreePlayController* freePlay) {
    if (!freePlay) return nullptr;
    ListSongController& list = *freePlay->listSongController;
    const int count = list.scroller->NumberOfCells();
    for (int index = 0; index < count; ++index) {
      list.scroller->JumpToDataIndex(index);
      Step(2);
      if (auto* cell = static_cast<SongUI*>(list.scroller->CellAtDataIndex(index));
          cell && cell->songID == kLoopSongId)
        return cell;
    }
    return nullptr;
  }

  // The loop song's row in free play reached from Home by scripted clicks; null when it is not listed.
  SongUI* LoopRowByScript() { return LoopRowIn(ClickIntoFreePlay()); }
  static engine::GameObject* RowPart(engine::Component& row, const std::string& path) {
    engine::Transform* found = row.GetTransform()->Find(path);
    return found ? found->GetGameObject() : nullptr;
  }
  // Steps until the loop stage of a newly loaded game scene plays.
  MusicLoopGameController* StepUntilStagePlays(
      const std::string& scene = SceneController::SCENE_GAME_CONTAINER) {
    if (StepUntilScene(scene, 240) <= 0) return nullptr;
    MusicLoopGameController* stage = nullptr;
    StepUntil([&] { return (stage = MusicLoopGameController::instance.Get()) && stage->IsPlaying(); }, 5);
    StepUntilOverlayGone();
    return stage && stage->IsPlaying() ? stage : nullptr;
  }

  MusicLoopGameController* EnterLoopStage() {
    SongUI* row = LoopRow();
    if (!row) {
      ADD_FAILURE() << "the loop song is listed";
      return nullptr;
    }
    if (!engine::testing::Tap(*world_, *row->GetGameObject(), "UnlockGroup/BtnPlay")) {
      ADD_FAILURE() << "its play button";
      return nullptr;
    }
    return StepUntilStagePlays();
  }

  // Where slot `index` shows on screen: its collider's centre as the stage camera sees it.
  static engine::Vector2 SlotPoint(const MusicLoopGameController& stage, int index) {
    const LoopCharacterSlot* slot = stage.loopCharacterSlots[static_cast<size_t>(index)].Get();
    const engine::Vector3 at = engine::Camera::Main()->WorldToScreenPoint(slot->GetTransform()->Position());
    return {at.x, at.y};
  }
  // A finger pressed at `from`, held `holdFrames`, moved to `to` in `steps` frames and lifted there.
  void Press(engine::Vector2 from, engine::Vector2 to, int holdFrames, int steps = 8,
             const std::function<void()>& beforeLift = {}) {
    engine::InputState& input = engine::Input::State();
    input.PushPointerDown(kFinger, from);
    Step();
    for (int i = 0; i < holdFrames; ++i) {
      input.PushPointerMove(kFinger, from);
      Step();
    }
    for (int i = 1; i <= steps; ++i) {
      input.PushPointerMove(kFinger,
                            from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      Step();
    }
    if (beforeLift) beforeLift();
    input.PushPointerUp(kFinger, to);
    Step(3);
  }
  // What the slots hold, left to right: a character's name, "-" for the pedestal, "*" after a muted one.
  static std::vector<std::string> Held(const MusicLoopGameController& stage) {
    std::vector<std::string> held;
    for (const auto& slot : stage.loopCharacterSlots)
      held.push_back(slot->IsDefaultCharacter()
                         ? "-"
                         : slot->character->GetGameObject()->Name() + (slot->isMute ? "*" : ""));
    return held;
  }
  // Steps `seconds` of play without drawing.
  void Play(float seconds) {
    engine::Renderer& renderer = world_->Service<engine::Renderer>();
    renderer.SetEnabled(false);
    Step(static_cast<int>(seconds * 60));
    renderer.SetEnabled(true);
    // The frame a capture shows is drawn in a step.
    Step();
  }
  engine::GameObject* Bar(const std::string& path) {
    const auto* bar = engine::FindObjectOfType<LoopGameTopBarMenuUI>();
    engine::Transform* found = bar ? bar->GetTransform()->Find(path) : nullptr;
    return found ? found->GetGameObject() : nullptr;
  }
  static constexpr int kFinger = 3;
  // What reads wrong in the labels of the canvas of that name, one problem a line.
  static std::string ReadProblems(const std::string& canvas) {
    engine::GameObject* root = engine::FindObjectByName(canvas, false);
    if (!root) return "no " + canvas;
    std::string problems;
    for (const std::string& problem : engine::testing::LabelProblems(*root)) problems += problem + "\n";
    return problems;
  }

  // From the open top-bar menu, by script: back to the song list and the loop song's recordings panel.
  void ScriptBackToTheRecordings() {
    ASSERT_TRUE(ScriptClick(Bar("TopBarMenu/BtnBack")));
    ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 240), 0);
    StepUntilOverlayGone();
    SongUI* row = LoopRowIn(engine::FindObjectOfType<FreePlayController>());
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(ScriptClick(RowPart(*row, "BtnPreviewRecorded")));
    Step(2);
  }
  engine::GameObject* IconOf(const MusicLoopGameController& stage, const std::string& name) {
    for (const auto& icon : stage.loopCharacterIcons)
      if (icon.Get() && icon->character.Get() && icon->character->GetGameObject()->Name() == name)
        return icon->GetGameObject();
    return nullptr;
  }
};

TEST_F(LoopRoadTest, AMixPlacedMutedSoloedAndRecordedReplaysFromTheSongRowAndKeepsItsStageWhenTurned) {
  engine::Screen::SetResolution(360, 640);
  MusicLoopGameController* stage = EnterLoopStage();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->loopCharacterSlots.size(), 7u);
  EXPECT_EQ(stage->loopCharacterIcons.size(), 14u) << "twelve of the normal cast and the two switches";

  // Two taps fill the first slots; a held icon dragged onto the fourth slot lands there.
  ASSERT_TRUE(Tap(IconOf(*stage, "Pip")));
  ASSERT_TRUE(Tap(IconOf(*stage, "Grum")));
  engine::Vector2 harpa;
  ASSERT_TRUE(engine::testing::TapPoint(IconOf(*stage, "Harpa"), harpa));
  Press(harpa, SlotPoint(*stage, 3), 20, 8, [&] {
    EXPECT_TRUE(stage->IsDraggingIcon());
    engine::testing::CaptureFrame(*world_, "loop", "drag_9x16");
  });
  EXPECT_EQ(Held(*stage), (std::vector<std::string>{"Pip", "Grum", "-", "Harpa", "-", "-", "-"}));
  // A tap on the next icon fills the selected slot, a swipe down on it takes the character out again.
  ASSERT_TRUE(Tap(IconOf(*stage, "Lali")));
  EXPECT_EQ(Held(*stage)[2], "Lali");
  Press(SlotPoint(*stage, 2), SlotPoint(*stage, 2) - engine::Vector2{0, 80}, 0, 4);
  EXPECT_EQ(Held(*stage)[2], "-");
  // A held slot plays alone while held.
  const engine::Vector2 grum = SlotPoint(*stage, 1);
  engine::InputState& input = engine::Input::State();
  input.PushPointerDown(kFinger, grum);
  for (int i = 0; i < 40; ++i) {
    Step();
    input.PushPointerMove(kFinger, grum);
  }
  EXPECT_TRUE(stage->loopCharacterSlots[1]->isSolo);
  EXPECT_TRUE(stage->loopCharacterSlots[0]->isMute) << "the others fall silent";
  input.PushPointerUp(kFinger, grum);
  Step(2);
  EXPECT_FALSE(stage->loopCharacterSlots[1]->isSolo);
  EXPECT_FALSE(stage->loopCharacterSlots[0]->isMute);
  // A tap on a placed character mutes it.
  Press(SlotPoint(*stage, 0), SlotPoint(*stage, 0), 0, 1);
  EXPECT_EQ(Held(*stage), (std::vector<std::string>{"Pip*", "Grum", "-", "Harpa", "-", "-", "-"}));
  Play(5);
  engine::testing::CaptureFrame(*world_, "loop", "stage_9x16");

  // The menu's record bar: record, then stop once the minimum has passed, then save.
  ASSERT_TRUE(Tap(Bar("TopBar/BtnMenu")));
  ASSERT_TRUE(Tap(Bar("RecordBar/BtnRecord")));
  engine::testing::CaptureFrame(*world_, "loop", "menu_recording_9x16");
  EXPECT_EQ(ReadProblems("LoopCanvas"), "");
  ASSERT_TRUE(Tap(Bar("TopBarMenu/BtnClose")));
  // The muted slot stays selected: a tap on the empty third slot picks it for the next character.
  Press(SlotPoint(*stage, 2), SlotPoint(*stage, 2), 0, 1);
  ASSERT_TRUE(Tap(IconOf(*stage, "Kiri")));
  Play(10);
  ASSERT_TRUE(Tap(Bar("TopBar/BtnMenu")));
  ASSERT_TRUE(Tap(Bar("RecordBar/BtnStopRecord")));
  LoopGameActionTrackingController* recorder = LoopGameActionTrackingController::Instance();
  EXPECT_TRUE(recorder->isTracking) << "too short to stop";
  ASSERT_TRUE(Tap(Bar("TopBarMenu/BtnClose")));
  Play(21);
  ASSERT_TRUE(Tap(Bar("TopBar/BtnMenu")));
  ASSERT_TRUE(Tap(Bar("RecordBar/BtnStopRecord")));
  EXPECT_FALSE(recorder->isTracking);
  ASSERT_FALSE(recorder->trackingDatas.empty());
  EXPECT_GE(recorder->trackingDatas.back().time, 31.0f);
  ASSERT_TRUE(Tap(Bar("RecordBar/BtnSave")));
  const std::vector<std::string> saved = PlayerDataStore::GetRecordedList(std::string(kLoopSongId));
  ASSERT_EQ(saved.size(), 1u);
  const std::vector<std::string> mix = Held(*stage);
  EXPECT_EQ(mix, (std::vector<std::string>{"Pip*", "Grum", "Kiri", "Harpa", "-", "-", "-"}));
  ASSERT_TRUE(Tap(Bar("RecordBar/BtnShare")));
  const std::string shared = engine::Services::Device().GetClipboardText();
  EXPECT_NE(shared.find("\"a005\":\"loop_puddle\""), std::string::npos) << shared;

  // Back in free play the song's row lists the recording, dated, and plays it.
  ASSERT_TRUE(Tap(Bar("TopBarMenu/BtnBack")));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 240), 0);
  StepUntilOverlayGone();
  SongUI* row = LoopRow();
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(engine::testing::Tap(*world_, *row->GetGameObject(), "BtnPreviewRecorded"));
  Step(2);
  const ListRecordedController* panel = ListRecordedController::instance.Get();
  ASSERT_NE(panel, nullptr);
  const std::vector<engine::ListCell*> rows = panel->scroller->ActiveCells();
  ASSERT_EQ(rows.size(), 1u);
  auto* recorded = static_cast<RecordedItemUI*>(rows[0]);
  EXPECT_EQ(recorded->recordedId, saved[0]);
  EXPECT_EQ(recorded->titleTxt->Text(), ListRecordedController::TitleOf(saved[0]));
  EXPECT_NE(recorded->titleTxt->Text(), ListRecordedController::kInvalidDateText);
  engine::testing::CaptureFrame(*world_, "loop", "recordings_9x16");
  ASSERT_TRUE(engine::testing::Tap(*world_, *recorded->GetGameObject(), "BtnPlay"));
  stage = StepUntilStagePlays();
  ASSERT_NE(stage, nullptr);
  recorder = LoopGameActionTrackingController::Instance();
  EXPECT_TRUE(recorder->isPreviewingRecorded);
  Play(33);
  EXPECT_FALSE(recorder->isReplaying) << "every action played";
  EXPECT_EQ(Held(*stage), mix);

  // Turning the screen reloads the stage in landscape with the same characters.
  ASSERT_TRUE(Tap(Bar("TopBar/BtnMenu")));
  ASSERT_TRUE(Tap(Bar("TopBarMenu/BtnRotate")));
  stage = StepUntilStagePlays(SceneController::SCENE_GAME_CONTAINER_LANDSCAPE);
  ASSERT_NE(stage, nullptr);
  Step(3);
  EXPECT_GT(engine::Screen::Width(), engine::Screen::Height());
  EXPECT_EQ(Held(*stage), mix);
  Play(1);
  engine::testing::CaptureFrame(*world_, "loop", "stage_16x9");
  ASSERT_TRUE(Tap(Bar("TopBar/BtnMenu")));
  engine::testing::CaptureFrame(*world_, "loop", "menu_16x9");
  EXPECT_EQ(ReadProblems("WumbixCanvasLandscape"), "");
  ASSERT_TRUE(Tap(Bar("TopBarMenu/BtnClose")));

  // The shared text pasted into the recordings panel's popup replays the same mix.
  ASSERT_TRUE(Tap(Bar("TopBar/BtnMenu")));
  ASSERT_TRUE(Tap(Bar("TopBarMenu/BtnRotate")));
  stage = StepUntilStagePlays();
  ASSERT_NE(stage, nullptr);
  ASSERT_TRUE(Tap(Bar("TopBar/BtnMenu")));
  ASSERT_TRUE(Tap(Bar("TopBarMenu/BtnBack")));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 240), 0);
  StepUntilOverlayGone();
  row = LoopRow();
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(engine::testing::Tap(*world_, *row->GetGameObject(), "BtnPreviewRecorded"));
  Step(2);
  ASSERT_TRUE(Tap("BtnPaste"));
  auto* popup = engine::FindObjectOfType<RecordedPreviewPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(engine::testing::TypeOver(*world_, popup->recordDataInputField->GetGameObject(), shared));
  ASSERT_TRUE(Tap("BtnPreview"));
  stage = StepUntilStagePlays();
  ASSERT_NE(stage, nullptr);
  Play(33);
  EXPECT_EQ(Held(*stage), mix);
}

// The same road as a recorded run replays it: every press a scripted click or finger drag from Home on.
TEST_F(LoopRoadTest, AnInputScriptFromHomePlacesMutesRecordsAndReplaysTheMix) {
  engine::Screen::SetResolution(360, 640);
  SongUI* row = LoopRowByScript();
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(ScriptClick(RowPart(*row, "UnlockGroup/BtnPlay")));
  MusicLoopGameController* stage = StepUntilStagePlays();
  ASSERT_NE(stage, nullptr);

  ASSERT_TRUE(ScriptClick(IconOf(*stage, "Pip")));
  ASSERT_TRUE(ScriptClick(IconOf(*stage, "Grum")));
  engine::Vector2 harpa;
  ASSERT_TRUE(engine::testing::TapPoint(IconOf(*stage, "Harpa"), harpa));
  ASSERT_TRUE(ScriptDrag(harpa, SlotPoint(*stage, 3), 20));
  ASSERT_TRUE(ScriptDrag(SlotPoint(*stage, 0), SlotPoint(*stage, 0)));
  const std::vector<std::string> mix{"Pip*", "Grum", "-", "Harpa", "-", "-", "-"};
  EXPECT_EQ(Held(*stage), mix);

  ASSERT_TRUE(ScriptClick(Bar("TopBar/BtnMenu")));
  ASSERT_TRUE(ScriptClick(Bar("RecordBar/BtnRecord")));
  ASSERT_TRUE(ScriptClick(Bar("TopBarMenu/BtnClose")));
  Play(31);
  ASSERT_TRUE(ScriptClick(Bar("TopBar/BtnMenu")));
  ASSERT_TRUE(ScriptClick(Bar("RecordBar/BtnStopRecord")));
  LoopGameActionTrackingController* recorder = LoopGameActionTrackingController::Instance();
  EXPECT_FALSE(recorder->isTracking);
  ASSERT_TRUE(ScriptClick(Bar("RecordBar/BtnSave")));
  const std::vector<std::string> saved = PlayerDataStore::GetRecordedList(std::string(kLoopSongId));
  ASSERT_EQ(saved.size(), 1u);
  ASSERT_TRUE(ScriptClick(Bar("RecordBar/BtnShare")));
  const std::string shared = engine::Services::Device().GetClipboardText();
  ASSERT_FALSE(shared.empty());

  ASSERT_NO_FATAL_FAILURE(ScriptBackToTheRecordings());
  const ListRecordedController* panel = ListRecordedController::instance.Get();
  ASSERT_NE(panel, nullptr);
  const std::vector<engine::ListCell*> rows = panel->scroller->ActiveCells();
  ASSERT_EQ(rows.size(), 1u);
  auto* recorded = static_cast<RecordedItemUI*>(rows[0]);
  EXPECT_EQ(recorded->recordedId, saved[0]);
  EXPECT_NE(recorded->titleTxt->Text(), ListRecordedController::kInvalidDateText);
  ASSERT_TRUE(ScriptClick(RowPart(*recorded, "BtnPlay")));
  stage = StepUntilStagePlays();
  ASSERT_NE(stage, nullptr);
  recorder = LoopGameActionTrackingController::Instance();
  EXPECT_TRUE(recorder->isPreviewingRecorded);
  Play(33);
  EXPECT_FALSE(recorder->isReplaying) << "every action played";
  EXPECT_EQ(Held(*stage), mix);
  ASSERT_TRUE(ScriptClick(Bar("TopBar/BtnMenu")));
  ASSERT_TRUE(ScriptClick(Bar("TopBarMenu/BtnRotate")));
  stage = StepUntilStagePlays(SceneController::SCENE_GAME_CONTAINER_LANDSCAPE);
  ASSERT_NE(stage, nullptr);
  EXPECT_GT(engine::Screen::Width(), engine::Screen::Height());
  EXPECT_EQ(Held(*stage), mix) << "turned to landscape";

  // The copied text, pasted into the recordings panel's popup, replays the same mix.
  ASSERT_TRUE(ScriptClick(Bar("TopBar/BtnMenu")));
  ASSERT_TRUE(ScriptClick(Bar("TopBarMenu/BtnRotate")));
  stage = StepUntilStagePlays();
  ASSERT_NE(stage, nullptr);
  ASSERT_TRUE(ScriptClick(Bar("TopBar/BtnMenu")));
  ASSERT_NO_FATAL_FAILURE(ScriptBackToTheRecordings());
  ASSERT_TRUE(ScriptClick("BtnPaste"));
  auto* popup = engine::FindObjectOfType<RecordedPreviewPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(ScriptClick(popup->recordDataInputField->GetGameObject()));
  ASSERT_TRUE(Replay({{{"frame", 0}, {"text", shared}}, {{"frame", 1}, {"key_press", "Return"}}}));
  EXPECT_EQ(popup->recordDataInputField->Text(), shared) << "typed into the popup";
  ASSERT_TRUE(ScriptClick("BtnPreview"));
  stage = StepUntilStagePlays();
  ASSERT_NE(stage, nullptr);
  Play(33);
  EXPECT_EQ(Held(*stage), mix) << "the pasted text's replay";
}

// The moth switches the stage to its horror state: slow loops, the partners in place of their normal
// characters, the others out and the dark backdrop; the sun-haloed one switches it back.
TEST_F(LoopRoadTest, TheSwitchesTurnTheStageToHorrorAndBack) {
  MusicLoopGameController* stage = EnterLoopStage();
  ASSERT_NE(stage, nullptr);
  ASSERT_TRUE(Tap(IconOf(*stage, "Pip")));
  ASSERT_TRUE(Tap(IconOf(*stage, "Klak")));
  ASSERT_TRUE(Tap(IconOf(*stage, "Lali")));
  ASSERT_TRUE(Tap(IconOf(*stage, "Moth")));
  Step(2);
  EXPECT_TRUE(stage->isHorror);
  EXPECT_FLOAT_EQ(stage->loopMusicController->TIME_LOOP, 6.8f);
  EXPECT_EQ(Held(*stage), (std::vector<std::string>{"Skrit", "-", "Wail", "-", "-", "-", "-"}))
      << "partners take their places, the rest and the switch leave";
  EXPECT_TRUE(engine::FindObjectByName("BackgroundHorror", false) != nullptr);
  const auto* moth = IconOf(*stage, "Moth")->GetComponent<LoopCharacterIcon>();
  EXPECT_FALSE(moth->IsSelected());
  EXPECT_EQ(moth->icon->GetSprite(), moth->character->iconDie.Get()) << "the switch's icon shows it is out";
  Play(2);
  engine::testing::CaptureFrame(*world_, "loop", "horror_9x16");
  ASSERT_TRUE(Tap(IconOf(*stage, "Dawnie")));
  Step(2);
  EXPECT_FALSE(stage->isHorror);
  EXPECT_FLOAT_EQ(stage->loopMusicController->TIME_LOOP, 4.8f);
  EXPECT_EQ(Held(*stage), (std::vector<std::string>{"Pip", "-", "Lali", "-", "-", "-", "-"}));
  EXPECT_TRUE(engine::FindObjectByName("Background", false) != nullptr);
}

// The stage as set up from its own scene: no "MapCamera" in it, so the slots are found through the main
// camera; the hidden ad icons stay out of the list that recordings index; and while the horror state holds,
// an icon whose character has a partner shows and names the partner.
TEST_F(LoopRoadTest, TheAdIconsStayOutOfTheListAndTheHorrorStateNamesThePartnersUnderTheirIcons) {
  MusicLoopGameController* stage = EnterLoopStage();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->mapCamera.Get(), nullptr) << "the scene has no stage camera of its own";
  engine::GameObject* ads = engine::FindObjectByName("IconsAds", true);
  ASSERT_NE(ads, nullptr);
  EXPECT_FALSE(ads->ActiveInHierarchy());
  const auto inAds = ads->GetComponentsInChildren<LoopCharacterIcon>(true);
  ASSERT_EQ(inAds.size(), 2u);
  for (const LoopCharacterIcon* icon : inAds) EXPECT_EQ(stage->IndexOfIcon(icon), -1);
  EXPECT_EQ(stage->loopCharacterIcons.size(), 14u);

  LoopCharacterIcon* pip = IconOf(*stage, "Pip")->GetComponent<LoopCharacterIcon>();
  LoopCharacterIcon* klak = IconOf(*stage, "Klak")->GetComponent<LoopCharacterIcon>();
  ASSERT_TRUE(pip->caption && klak->caption);
  EXPECT_EQ(pip->caption->Text(), "Pip");
  // A drag onto slot 4 finds it through the main camera; placing the switch turns the stage.
  engine::Vector2 moth;
  ASSERT_TRUE(engine::testing::TapPoint(IconOf(*stage, "Moth"), moth));
  Press(moth, SlotPoint(*stage, 4), 20, 8, [&] { EXPECT_TRUE(stage->IsDraggingIcon()); });
  ASSERT_TRUE(StepUntil([&] { return stage->isHorror; }, 60 * 12)) << "the dropped switch turns the stage";
  EXPECT_EQ(pip->caption->Text(), "Skrit");
  EXPECT_EQ(pip->icon->GetSprite(), pip->character->iconDie.Get()) << "the partner's picture";
  EXPECT_EQ(klak->caption->Text(), "Klak") << "no partner: its own name";

  ASSERT_TRUE(Tap(IconOf(*stage, "Dawnie")));
  ASSERT_TRUE(StepUntil([&] { return !stage->isHorror; }, 60 * 12)) << "the other switch turns it back";
  EXPECT_EQ(pip->caption->Text(), "Pip");
}

// A character tapped into a slot dances to the loops: it bounces through odd loops and sways through even
// ones, its figure posed while the character stays where the slot stood it.
TEST_F(LoopRoadTest, APlacedCharacterBouncesThroughOddLoopsAndSwaysThroughEvenOnes) {
  engine::Screen::SetResolution(360, 640);
  MusicLoopGameController* stage = EnterLoopStage();
  ASSERT_NE(stage, nullptr);
  ASSERT_TRUE(Tap(IconOf(*stage, "Pip")));
  ASSERT_EQ(Held(*stage)[0], "Pip");
  const LoopMusicController& clock = *stage->loopMusicController;
  const int placedIn = clock.loopIndex();
  for (int i = 0; i < 6 * 60 && clock.loopIndex() == placedIn; ++i) Step();
  FigureMotion odd, even;
  for (int loops = 0; loops < 2;) {
    const int loop = clock.loopIndex();
    ASSERT_TRUE((loop % 2 ? odd : even).Watch(*stage->loopCharacterSlots[0]->character));
    Step();
    if (clock.loopIndex() != loop) ++loops;
  }
  EXPECT_LT(odd.lowestSquash, 0.92f) << "the bounce squashes";
  EXPECT_GT(odd.highestSquash, 1.03f) << "and springs";
  EXPECT_LT(even.leftTurn, -6) << "the sway rocks one way";
  EXPECT_GT(even.rightTurn, 6) << "and the other";
  EXPECT_GT(odd.leftTurn, -1) << "no sway in a bounce";
  EXPECT_FALSE(odd.placeMoved || even.placeMoved) << "the slot's placing is left alone";
}

}  // namespace
}  // namespace tapline::testing
