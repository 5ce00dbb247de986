/*
 * Exercises the loop stage's controller end to end: characters enter slots through icon clicks or
 * direct slot calls, and the tests read the outcome from the slots, the loop clock, the recorder
 * and a running count of interstitial requests. Several tests arrange icons, partner characters or
 * a kept state before StartStage, because start-up itself gathers, pairs and replays them. The
 * horror flag, the preview flag and the paused state cut across these paths, deciding which
 * characters show and whether an ad or a restart goes through.
 */
#include "game/modes/loop/music_loop_game_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/render/sprite_renderer.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/gameplay/data_transaction.h"
#include "tests/game/modes/loop/loop_stage_fixture.h"

namespace tapline {
namespace {

// Extends the shared stage fixture with a reduced view of the recording, so a test can check which
// actions were recorded and in what order without spelling out their indexes.
class MusicLoopGameControllerTest : public testing::LoopStageTest {
 protected:
  std::vector<LoopGameActionType> RecordedTypes() {
    std::vector<LoopGameActionType> types;
    for (const auto& action : Recorder().trackingDatas) types.push_back(action.actionType);
    return types;
  }
};

TEST_F(MusicLoopGameControllerTest, OnlyTheFirstCharacterWithMusicRestartsTheClock) {
  StartStage();
  Place(Template("Drums", 1), 0);
  // The steps move loopTime off zero. Without them a restart caused by the second character would
  // leave the same value and go unnoticed.
  Step(30);
  const float running = clock->loopTime;
  ASSERT_GT(running, 0.0f);
  Place(Template("Bass", 1), 1);
  EXPECT_FLOAT_EQ(clock->loopTime, running) << "the second one joins at the next boundary";
  Place(Template("Silent", 0), 2);
  EXPECT_FLOAT_EQ(clock->loopTime, running);
  // Drums and Bass make 2. Silent is built with 0 instead of 1 as the template's second argument,
  // so it neither touches the clock nor raises the counter.
  EXPECT_EQ(controller->AddedCharacterCounter(), 2) << "a character without clips is not counted";
}

TEST_F(MusicLoopGameControllerTest, EverySeventhAdditionWithMusicRequestsAnInterstitialUnlessPreviewing) {
  StartStage();
  // The loops below use a literal 7, so the test stops here if the threshold ever changes instead
  // of failing further down for an unclear reason.
  ASSERT_EQ(GameConfig::NUM_LOOP_CHARACTER_SHOW_ADS, 7);
  std::vector<LoopCharacterIcon*> icons;
  for (int i = 0; i < 7; ++i) icons.push_back(Icon(Template("Voice" + std::to_string(i), 1)));
  // Puts icon i into slot i by setting tempSlot before the click, because OnClick takes no slot
  // argument. One run makes exactly seven additions with music, which is one full count towards an
  // ad.
  auto addAll = [&] {
    for (int i = 0; i < 7; ++i) {
      icons[static_cast<size_t>(i)]->tempSlot = slots[static_cast<size_t>(i)];
      icons[static_cast<size_t>(i)]->OnClick();
    }
  };
  addAll();
  EXPECT_EQ(interstitials, 1);
  EXPECT_EQ(controller->AddedCharacterCounter(), 0);

  // Releases the icons so that addAll can add them again. The counter is 0 here, so the 7 expected
  // after the second round comes from that round alone.
  controller->UnSelectAllIcons();
  Recorder().isPreviewingRecorded = true;
  addAll();
  EXPECT_EQ(interstitials, 1) << "no ad while a recording is previewed";
  EXPECT_EQ(controller->AddedCharacterCounter(), 7) << "but the additions count";
  controller->UnSelectAllIcons();
  Recorder().isPreviewingRecorded = false;
  // The counter is still 7 after the icons were released, and this addition passes it. The
  // threshold therefore has to be tested as "at least 7": a test for equality would miss this case
  // and no ad would be requested.
  icons[0]->tempSlot = slots[0];
  icons[0]->OnClick();
  EXPECT_EQ(interstitials, 2) << "the first addition after the preview requests one at once";
  EXPECT_EQ(controller->AddedCharacterCounter(), 0);
}

TEST_F(MusicLoopGameControllerTest, HorrorSwitchersAddNoMusicAndRequestAnAdEach) {
  StartStage();
  struct Row {
    bool on;
    bool off;
    bool horrorAfter;
  };
  // The last row asks for both states at once and must end in horror, so turning it on wins over
  // turning it off.
  for (const Row& row : {Row{true, false, true}, Row{false, true, false}, Row{true, true, true}}) {
    SCOPED_TRACE(row.on);
    // Starts from the opposite state, so each row has to change the flag and cannot pass by
    // leaving it alone.
    controller->isHorror = !row.horrorAfter;
    const int adsBefore = interstitials;
    // The template has a clip and would normally count as music. The counter staying at 0 is thus
    // due to the switch flags.
    LoopCharacter* switcher = Template("Switcher", 1);
    switcher->isTurnOnHorror = row.on;
    switcher->isTurnOffHorror = row.off;
    slots[0]->SetCharacter(switcher);
    EXPECT_EQ(controller->isHorror, row.horrorAfter);
    EXPECT_FLOAT_EQ(clock->TIME_LOOP, row.horrorAfter ? 6.8f : 4.8f);
    EXPECT_EQ(interstitials, adsBefore + 1);
    EXPECT_EQ(controller->AddedCharacterCounter(), 0);
    // Puts the default character back, so the next row again places its switcher in an unoccupied
    // slot.
    slots[0]->SetCharacter(empty);
  }
}

// Two pairs are linked in both directions: the defaults Empty and Shade, and the placed Flute and
// DarkFlute. Placing Gate turns horror on, which exchanges the default of each slot and the
// character in slot 1. Gate has no partner, so its slot falls back to the horror default.
TEST_F(MusicLoopGameControllerTest, TheHorrorStateSwapsDefaultsAndPlacedPartnersWithoutRecursing) {
  LoopCharacter* shade = Template("Shade", 0);
  shade->isGlitch = true;
  empty->swapCharacter = shade;
  shade->swapCharacter = empty;
  StartStage();
  LoopCharacter* flute = Template("Flute", 1);
  LoopCharacter* darkFlute = Template("DarkFlute", 1);
  darkFlute->isGlitch = true;
  // A partner that itself asks for the horror state: placing it again from within the switch must not
  // start another switch.
  darkFlute->isTurnOnHorror = true;
  flute->swapCharacter = darkFlute;
  darkFlute->swapCharacter = flute;
  LoopCharacterIcon* fluteIcon = Place(flute, 1);
  LoopCharacter* gate = Template("Gate", 0);
  gate->isTurnOnHorror = true;
  LoopCharacterIcon* gateIcon = Place(gate, 0);

  EXPECT_TRUE(controller->isHorror);
  // The icon has to follow the swap as well: it now refers to the partner, yet stays tied to slot
  // 1. Otherwise icon and slot would disagree about which character is placed.
  EXPECT_EQ(fluteIcon->character.Get(), darkFlute);
  EXPECT_EQ(slots[1]->character->GetGameObject()->Name(), "DarkFlute");
  EXPECT_EQ(slots[1]->icon.Get(), fluteIcon);
  EXPECT_FALSE(gateIcon->IsSelected()) << "a switcher without partner leaves its slot";
  EXPECT_EQ(slots[0]->character->GetGameObject()->Name(), "Shade")
      << "an empty slot shows the horror default";
  // Slot 5 was never filled. Its stored default changes too, not just what it shows, so emptying a
  // slot during horror brings up Shade and not Empty.
  EXPECT_EQ(slots[5]->defaultCharacter.Get(), shade);

  controller->OnNormal();
  EXPECT_EQ(slots[1]->character->GetGameObject()->Name(), "Flute");
  EXPECT_EQ(slots[5]->character->GetGameObject()->Name(), "Empty");
  EXPECT_FLOAT_EQ(clock->TIME_LOOP, 4.8f);
}

TEST_F(MusicLoopGameControllerTest, SoloMutesTheOthersAndTurningItOffUnmutesEverySlot) {
  StartStage();
  Place(Template("Drums", 1), 0);
  Place(Template("Bass", 1), 1);
  Place(Template("Keys", 1), 2);
  // Slot 2 is muted by hand before the solo starts. Ending the solo clears this mute as well, so
  // an earlier mute does not survive a solo.
  slots[2]->SetMute(true);
  controller->SetCharacterSoloState(slots[1], true);
  EXPECT_TRUE(slots[0]->isMute);
  EXPECT_FALSE(slots[1]->isMute);
  EXPECT_TRUE(slots[1]->isSolo);
  EXPECT_FALSE(slots[0]->isSolo);
  controller->SetCharacterSoloState(slots[1], false);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(slots[static_cast<size_t>(i)]->isMute) << i;

  // Recording starts just before the buttons are used, so the count of ToggleSolo at the end
  // covers the solo click and the remove click.
  Recorder().StartTracking();
  // The button handlers take no slot and work on selectedSlot, so it has to be set before either
  // is called.
  controller->selectedSlot = slots[0];
  controller->OnButtonSoloClick();
  ASSERT_TRUE(slots[0]->isSolo);
  // Removing the soloed character must end the solo as well. Otherwise slot 1 would stay muted on
  // behalf of a slot that is now empty.
  controller->OnButtonRemoveClick();
  EXPECT_TRUE(slots[0]->IsDefaultCharacter());
  EXPECT_FALSE(slots[0]->isSolo);
  EXPECT_FALSE(slots[1]->isMute);
  const std::vector<LoopGameActionType> types = RecordedTypes();
  EXPECT_EQ(std::count(types.begin(), types.end(), LoopGameActionType::ToggleSolo), 2)
      << "the solo click, then the remove's one toggle back";
}

TEST_F(MusicLoopGameControllerTest, RestartEmptiesTheStageAndIsRefusedWhilePausedOrPreviewing) {
  StartStage();
  Place(Template("Drums", 1), 0);
  Place(Template("Bass", 1), 1);
  slots[1]->isSolo = true;
  slots[0]->SetMute(true);
  Recorder().StartTracking();

  controller->PauseGame();
  controller->OnClickButtonRestart();
  EXPECT_FALSE(slots[0]->IsDefaultCharacter()) << "paused: nothing restarts";
  controller->ResumeGame();
  Recorder().isPreviewingRecorded = true;
  controller->OnClickButtonRestart();
  EXPECT_FALSE(slots[0]->IsDefaultCharacter()) << "previewing: nothing restarts";
  controller->PauseGame();
  controller->ResumeGame();
  EXPECT_FALSE(controller->IsPlaying()) << "resuming is refused while previewing";
  Recorder().isPreviewingRecorded = false;
  // The preview flag is cleared first because resuming is refused while it is set. The game must
  // be running again here, since a paused stage would refuse the restart below.
  controller->ResumeGame();

  const int adsBefore = interstitials;
  controller->OnClickButtonRestart();
  EXPECT_EQ(interstitials, adsBefore + 1);
  EXPECT_TRUE(slots[0]->IsDefaultCharacter());
  EXPECT_TRUE(slots[1]->IsDefaultCharacter());
  EXPECT_FALSE(slots[0]->isMute);
  EXPECT_TRUE(slots[1]->isSolo) << "solo flags stay";
  // RestartAll is the last entry, so emptying the slots records no further actions after it.
  EXPECT_EQ(RecordedTypes().back(), LoopGameActionType::RestartAll);
}

// A slot's key is its sorting order less its offsetLayer, so slot 1 has 5 - 2 = 3 and slot 0 has
// 7. The lowest key on the stage, 1, belongs to a slot with a default character.
TEST_F(MusicLoopGameControllerTest, StackingOrdersOccupiedSlotsAboveTheLowestKey) {
  StartStage();
  auto withOrder = [&](LoopCharacterSlot* slot, int order) { slot->character->SetSortingOrder(order); };
  Place(Template("A", 1), 0);
  Place(Template("B", 1), 1);
  slots[1]->offsetLayer = 2;
  withOrder(slots[0], 7);
  withOrder(slots[1], 5);  // key 3
  withOrder(slots[2], 1);  // a default character, key 1
  for (size_t i = 3; i < slots.size(); ++i) withOrder(slots[i], 9);
  controller->UpdateLoopCharacterLayer();
  // The occupied slots follow the lowest key in key order, with the offset added back: slot 1
  // comes first and gets 1 + 1 + 2 = 4, slot 0 second and gets 1 + 2 = 3. Slots showing a default
  // character drop to the lowest key itself, so slot 6 goes from 9 to 1.
  EXPECT_EQ(slots[1]->character->GetSortingOrder(), 4);
  EXPECT_EQ(slots[0]->character->GetSortingOrder(), 3);
  EXPECT_EQ(slots[2]->character->GetSortingOrder(), 1);
  EXPECT_EQ(slots[6]->character->GetSortingOrder(), 1);
}

TEST_F(MusicLoopGameControllerTest, AKeptStageStateIsReplayedOnceTheSlotsHaveStarted) {
  LoopCharacterIcon* drums = Icon(Template("Drums", 1));
  LoopCharacterIcon* bass = Icon(Template("Bass", 1));
  // Must be filled before StartStage, which replays it. The last two numbers of an entry are the
  // slot and the icon's index: 2 and 1 put bass, the second icon made, into slot 2. The list is
  // emptied afterwards, so a later start does not replay it again.
  DataTransaction::Instance()->currentLoopGameState = {{LoopGameActionType::OnClick, 0, 2, 1},
                                                       {LoopGameActionType::ToggleMute, 0, 2, 1},
                                                       {LoopGameActionType::OnClick, 0, 5, 0}};
  StartStage();
  EXPECT_EQ(slots[2]->icon.Get(), bass);
  EXPECT_TRUE(slots[2]->isMute);
  EXPECT_EQ(slots[5]->icon.Get(), drums);
  EXPECT_TRUE(DataTransaction::Instance()->currentLoopGameState.empty());

  // Setting the flag directly swaps no characters, but it is enough to add the horror action to
  // the exported state.
  controller->isHorror = true;
  const std::vector<LoopGameActionTrackingData> kept = controller->GetLoopStateActions();
  std::vector<std::vector<int>> rows;
  for (const auto& action : kept)
    rows.push_back({static_cast<int>(action.actionType), action.slotIndex, action.characterIndex});
  // The horror action comes first and carries -1 for slot and icon because it belongs to neither.
  // The slots follow in ascending order, each click ahead of its mute, so a replay fills a slot
  // before muting it.
  EXPECT_EQ(rows, (std::vector<std::vector<int>>{{4, -1, -1}, {0, 2, 1}, {1, 2, 1}, {0, 5, 0}}));
}

TEST_F(MusicLoopGameControllerTest, CamerasAreFittedToTheScreenForEachLayout) {
  StartStage();
  auto* level = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
  auto* map = engine::GameObject::Create("Map")->AddComponent<engine::Camera>();
  // Assigned by hand because this camera is made after start-up, which is when the controller
  // looks for one.
  controller->mapCamera = map;
  struct Row {
    GameMode mode;
    float size;
    float aspect;
    float fitted;
  };
  // Landscape takes the size from 2 to 4.55. Portrait brings 20 down to 10 but leaves 6 alone, so
  // 10 acts there as an upper limit.
  for (const Row& row :
       {Row{GameMode::FreePlayLandscape, 2, 16.0f / 9, 4.55f}, Row{GameMode::FreePlay, 20, 9.0f / 16, 10},
        Row{GameMode::FreePlay, 6, 9.0f / 16, 6}}) {
    SCOPED_TRACE(row.size);
    level->gameMode = row.mode;
    camera->SetOrthographicSize(row.size);
    camera->SetAspect(row.aspect);
    // Set again for each row, since fitting writes to the map camera too and one row's result must
    // not feed the next.
    map->SetOrthographicSize(4);
    controller->FitCamerasToScreen();
    EXPECT_NEAR(camera->OrthographicSize(), row.fitted, 1e-4f);
    EXPECT_NEAR(map->OrthographicSize(), 4.0f, 1e-4f) << "at the reference ratio the map keeps its size";
  }
}

TEST_F(MusicLoopGameControllerTest, TheMapCameraIsTheCameraOfTheObjectSoNamedAndNoneWithout) {
  // A camera of another name is not the stage's.
  engine::GameObject::Create("Overview")->AddComponent<engine::Camera>();
  // Made after the other camera, so a search that took the first extra camera it met would pick
  // the wrong one. Both exist before StartStage because the search runs at start-up.
  auto* map = engine::GameObject::Create("MapCamera")->AddComponent<engine::Camera>();
  StartStage();
  EXPECT_EQ(controller->mapCamera.Get(), map);
  EXPECT_EQ(controller->mainCamera.Get(), engine::Camera::Main());
}

TEST_F(MusicLoopGameControllerTest, StartUpGathersTheIconsButTheAdOnesAndPairsSceneCharactersWithCopies) {
  engine::GameObject* adIcons = engine::GameObject::Create("IconsAds");
  LoopCharacterIcon* listed = Icon(Template("Drums", 1));
  LoopCharacterIcon* advertised = Icon(Template("Bonus", 1));
  advertised->GetTransform()->SetParent(adIcons->GetTransform(), false);
  // The parent is hidden here, while the landscape set-up test leaves it active and expects the
  // same exclusion. What keeps these icons out is therefore the parent they hang under, not its
  // visibility.
  adIcons->SetActive(false);
  // A character standing in the scene whose horror partner is only a template.
  engine::GameObject* cast = engine::GameObject::Create("Cast");
  LoopCharacter* flute = Template("Flute", 1);
  flute->GetTransform()->SetParent(cast->GetTransform(), false);
  LoopCharacter* darkFlute = Template("DarkFlute", 1);
  darkFlute->isGlitch = true;
  // The link is made in one direction only. Start-up has to add the way back, from the copy to
  // flute, which is checked below.
  flute->swapCharacter = darkFlute;
  LoopCharacterIcon* fluteIcon = Icon(flute);
  StartStage();
  EXPECT_EQ(controller->loopCharacterIcons.size(), 2u);
  EXPECT_EQ(controller->IndexOfIcon(listed), 0);
  EXPECT_EQ(controller->IndexOfIcon(advertised), -1);
  // Flute's icon was made third but has index 1, because ad icons take up no index. Kept states
  // store these indexes, so counting ad icons would make a replay place the wrong characters.
  EXPECT_EQ(controller->IndexOfIcon(fluteIcon), 1);
  LoopCharacter* partner = flute->swapCharacter.Get();
  ASSERT_NE(partner, darkFlute) << "the template is copied into the scene";
  EXPECT_EQ(partner->GetTransform()->Parent(), cast->GetTransform());
  // The copy waits hidden beside flute, so the two partners do not show at the same time.
  EXPECT_FALSE(partner->GetGameObject()->ActiveSelf());
  EXPECT_EQ(partner->swapCharacter.Get(), flute);
  EXPECT_EQ(partner->GetGameObject()->Name(), "DarkFlute");
}

TEST_F(MusicLoopGameControllerTest, RotatingKeepsTheStageAndReloadsOnceInTheOtherLayout) {
  // Registrations are static and would outlast this test, so they are copied here and put back at
  // the end.
  const engine::SceneManager::Registrations registered = engine::SceneManager::Registered();
  int landscapeBuilds = 0;
  engine::SceneManager::Register(SceneNames::SCENE_GAME_CONTAINER_LANDSCAPE, [&] { ++landscapeBuilds; });
  auto* level = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
  auto song = std::make_shared<Song>();
  song->id = "loop-song";
  song->gameType = SongGameType::WUMBIX;
  level->listSong = {song};
  StartStage();
  for (int i = 0; i < 3; ++i) Place(Template("Voice" + std::to_string(i), 1), i);
  slots[1]->SetMute(true);
  controller->isHorror = true;

  controller->OnClickButtonRotateScreen();
  EXPECT_EQ(level->gameMode, GameMode::FreePlayLandscape);
  std::vector<LoopGameActionType> kept;
  for (const auto& action : DataTransaction::Instance()->currentLoopGameState)
    kept.push_back(action.actionType);
  EXPECT_EQ(kept, (std::vector<LoopGameActionType>{
                      LoopGameActionType::OnHorror, LoopGameActionType::OnClick, LoopGameActionType::OnClick,
                      LoopGameActionType::ToggleMute, LoopGameActionType::OnClick}));
  const engine::SceneLoadOperationPtr pending = controller->LoadOperation();
  ASSERT_NE(pending, nullptr);
  // The mode flips on each call, but a load under way is kept. The landscape scene therefore still
  // opens although the mode is FreePlay again.
  controller->OnClickButtonRotateScreen();
  EXPECT_EQ(level->gameMode, GameMode::FreePlay) << "a second rotation switches the mode back";
  EXPECT_EQ(controller->LoadOperation(), pending) << "but starts no second load";
  Step(30);
  EXPECT_FALSE(pending->AllowSceneActivation()) << "the new scene waits a second after the turn";
  // Ends at the first build; the limit of 120 steps makes a load that never finishes fail the
  // check below instead of hanging.
  for (int i = 0; i < 120 && landscapeBuilds == 0; ++i) Step();
  EXPECT_EQ(landscapeBuilds, 1) << "the scene being loaded is the one that opens";
  engine::SceneManager::RestoreRegistrations(registered);
}

TEST_F(MusicLoopGameControllerTest, SelectionQueriesAndIndexes) {
  StartStage();
  controller->SelectSlot(slots[3]);
  EXPECT_EQ(controller->GetSelectedSlot(), slots[3]);
  controller->UnSelectAll();
  // GetSelectedSlot and the selectedSlot field part ways after UnSelectAll: the query reports
  // nothing while the field keeps slot 3 for the button handlers.
  EXPECT_EQ(controller->GetSelectedSlot(), nullptr);
  EXPECT_EQ(controller->selectedSlot.Get(), slots[3]) << "the buttons still act on the last selected slot";
  Place(Template("A", 1), 0);
  // Slot 0 is taken, so the search from the front finds slot 1. Selecting slot 3 earlier did not
  // fill it, hence a single placed character.
  EXPECT_EQ(controller->GetEmptySlot(), slots[1]);
  EXPECT_EQ(controller->GetNumCharacterOnSlot(), 1);
  EXPECT_EQ(controller->IndexOfSlot(slots[4]), 4);
  EXPECT_EQ(controller->IndexOfSlot(nullptr), -1);
  EXPECT_EQ(controller->IndexOfIcon(nullptr), -1);
}

}  // namespace
}  // namespace tapline
