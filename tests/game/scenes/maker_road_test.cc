// The character maker as a player reaches it: Home, the mode select's Maker tile, a part of each tab,
// Make (two avatars and one record), then Mix beat: the made character's icon shows its avatar and a tap
// puts it into a slot, where its loop is heard. A restart (a new world on the same data folder) keeps it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_image.h"
#include "game/modes/loop/loop_character_icon.h"
#include "game/modes/loop/loop_character_slot.h"
#include "game/modes/loop/music_loop_game_controller.h"
#include "game/modes/maker/character_maker_controller.h"
#include "game/modes/maker/character_maker_game_controller.h"
#include "game/modes/maker/character_part_item_ui.h"
#include "game/modes/maker/list_character_maker_loader.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

constexpr Ratio kTall{"9x16", 360, 640};

class MakerRoadTest : public MenuTapTest {
 protected:
  MakerRoadTest() { engine::AudioClip::RegisterResourceLoader(); }

  // A fresh drawing world on the same data folder, as the game started again, hearing what it plays.
  void Restart() {
    UseRatio(kTall);
    engine::VirtualAudioDevice::Config config;
    config.capture = true;
    device_ = &engine::AudioSystem::Current().UseVirtualDevice(config);
  }

  CharacterMakerGameController* EnterMaker() {
    TapIntoModeSelect();
    if (::testing::Test::HasFatalFailure()) return nullptr;
    EXPECT_TRUE(Tap("BtnMaker"));
    if (StepUntilScene("CharacterMaker", 240) <= 0) return nullptr;
    StepUntilOverlayGone();
    return CharacterMakerGameController::instance.Get();
  }

  // The cell showing part `index` of the current tab's list.
  CharacterPartItemUI* Cell(CharacterMakerGameController& maker, int index) {
    auto* row = static_cast<CharacterPartItemRowUI*>(maker.scroller->CellAtDataIndex(index / 3));
    return row ? row->listCharacterPartItemUIs[static_cast<size_t>(index % 3)].Get() : nullptr;
  }

  std::vector<std::filesystem::path> Avatars() {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path folder = engine::DataFolder::Path() / "avatars";
    if (std::filesystem::exists(folder))
      for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    return files;
  }

  // The loudest sample the mixer played over the next `frames`.
  float Peak(int frames) {
    const size_t from = device_->Captured().size();
    Step(frames);
    float peak = 0;
    for (size_t i = from; i < device_->Captured().size(); ++i)
      peak = std::max(peak, std::abs(device_->Captured()[i]));
    return peak;
  }

  // Mix beat from the main or result panel, until the map shows with the made icons.
  MusicLoopGameController* MixBeat(const std::string& button) {
    EXPECT_TRUE(Tap(button));
    CharacterMakerGameController* maker = CharacterMakerGameController::instance.Get();
    StepUntil([&] { return maker->mixBeatMap->ActiveSelf(); }, 1);
    Step(30);
    return maker->mixBeatMap->GetComponentInChildren<MusicLoopGameController>(true);
  }

  const engine::VirtualAudioDevice* device_ = nullptr;
};

TEST_F(MakerRoadTest, AMadeCharacterIsStoredWithItsAvatarsAndDancesInTheMixingMap) {
  Restart();
  CharacterMakerGameController* maker = EnterMaker();
  ASSERT_NE(maker, nullptr);
  EXPECT_TRUE(maker->mainUI->ActiveSelf());
  ASSERT_TRUE(Tap("BtnMake"));
  ASSERT_TRUE(maker->gameUI->ActiveSelf());
  // One part of each tab: the second head, the first of the others, the groove.
  const std::vector<std::pair<std::string, int>> picks = {{"TabHead", 1}, {"TabEyes", 1},  {"TabMouth", 1},
                                                          {"TabBody", 0}, {"TabExtra", 1}, {"TabMusic", 0}};
  for (const auto& [tab, index] : picks) {
    SCOPED_TRACE(tab);
    ASSERT_TRUE(Tap(tab));
    Step();
    CharacterPartItemUI* cell = Cell(*maker, index);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(Tap(cell->GetGameObject()));
    EXPECT_TRUE(cell->iconSelected->ActiveSelf());
  }
  EXPECT_EQ(maker->characterMakerData.headId, "head block");
  EXPECT_EQ(maker->characterMakerData.musicId, "music groove");
  CharacterMakerController* figure = maker->characterMakerController.Get();
  for (CharacterPartType type : {CharacterPartType::Head, CharacterPartType::Eyes, CharacterPartType::Mouth,
                                 CharacterPartType::Body, CharacterPartType::Accessory})
    EXPECT_NE(figure->PartOf(type), nullptr) << engine::EnumToName(type);
  EXPECT_TRUE(figure->isMusicPlaying);
  ASSERT_TRUE(maker->btnMakeCharacter->ActiveSelf());
  engine::testing::CaptureFrame(*world_, "maker", "making 9x16");
  EXPECT_EQ(engine::testing::LabelProblems(*maker->gameUI), std::vector<std::string>{});

  ASSERT_TRUE(Tap("BtnMakeCharacter"));
  EXPECT_TRUE(maker->resultUI->ActiveSelf());
  EXPECT_EQ(Avatars().size(), 2u);
  std::vector<CharacterMakerData> stored = CharacterMakerStore::Load();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_TRUE(engine::Files::Exists(stored[0].avatarPath));
  EXPECT_TRUE(engine::Files::Exists(stored[0].avatarSelectedPath));
  EXPECT_EQ(stored[0].headId, "head block");
  engine::testing::CaptureFrame(*world_, "maker", "result 9x16");
  EXPECT_EQ(engine::testing::LabelProblems(*maker->resultUI), std::vector<std::string>{});

  // A second character, so the map shows two made icons.
  ASSERT_TRUE(Tap("BtnOneMore"));
  for (const auto& [tab, index] : picks) {
    ASSERT_TRUE(Tap(tab));
    Step();
    ASSERT_TRUE(Tap(Cell(*maker, index == 1 ? 2 : 1)->GetGameObject())) << tab;
  }
  ASSERT_TRUE(Tap("BtnMakeCharacter"));
  ASSERT_EQ(CharacterMakerStore::Load().size(), 2u);

  MusicLoopGameController* mixer = MixBeat("BtnResultMixBeat");
  ASSERT_NE(mixer, nullptr);
  ListCharacterMakerLoader* loader = maker->listCharacterMakerLoader.Get();
  ASSERT_EQ(loader->characterIcons.size(), 2u);
  auto* icon = loader->characterIcons[0]->GetComponent<LoopCharacterIcon>();
  ASSERT_NE(icon->icon->GetSprite(), nullptr) << "the plain avatar";
  EXPECT_EQ(icon->icon->GetSprite(), icon->character->iconDie.Get());
  EXPECT_EQ(Peak(30), 0) << "nothing plays before a character is placed";
  ASSERT_TRUE(Tap(icon->GetGameObject()));
  ASSERT_NE(icon->slot.Get(), nullptr);
  EXPECT_EQ(icon->slot->character.Get(), icon->character.Get());
  EXPECT_EQ(icon->icon->GetSprite(), icon->character->icon.Get()) << "the darkened avatar in a slot";
  // Over two loops: its clip heard from the slot, and its dances played to it.
  const size_t heardFrom = device_->Captured().size();
  std::set<std::string> danced;
  for (int frame = 0; frame < 10 * 60; ++frame) {
    Step();
    danced.insert(icon->character->animator->GetCurrentAnimatorStateInfo().name);
  }
  float peak = 0;
  for (size_t i = heardFrom; i < device_->Captured().size(); ++i)
    peak = std::max(peak, std::abs(device_->Captured()[i]));
  EXPECT_GT(peak, 0.01f) << "its loop is heard from its slot";
  EXPECT_TRUE(danced.count("Bob") && danced.count("Sway")) << "odd and even loops dance";
  engine::testing::CaptureFrame(*world_, "maker", "mixing map 9x16");

  Restart();
  maker = EnterMaker();
  ASSERT_NE(maker, nullptr);
  EXPECT_EQ(CharacterMakerStore::Load().size(), 2u);
  mixer = MixBeat("BtnMixBeat");
  ASSERT_NE(mixer, nullptr);
  EXPECT_EQ(maker->listCharacterMakerLoader->characterIcons.size(), 2u) << "still there after a restart";
}

}  // namespace
}  // namespace tapline::testing
