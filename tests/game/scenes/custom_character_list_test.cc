// The made characters' list of the customisation view, opened by taps: the saved characters newest first
// and then the downloaded ones, a row each, every third ad-unlockable one priced, the slot button, the
// companion-only rule and the icons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/net/network_system.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "game/core/game_config.h"
#include "game/cosmetics/character_gif_data.h"
#include "game/cosmetics/saved_gif_characters.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/select_character_view_ui.h"
#include "game/menus/maker/custom_character_list_controller.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/scenes/screen_layout_checks.h"
#include "tests/support/frame_capture.h"
#include "tests/support/http_test_server.h"

namespace tapline {
namespace {

using testing::ConfigOverride;
using testing::Lit;

// Every third ad-unlockable character from the fourth on costs D + (i − N) × K / N coins, up to the cap.
TEST(CustomCharacterListPricing, EveryNthCellIsPricedUpToTheCapAndNoneWithoutN) {
  ConfigOverride<int> every(GameConfig::NUM_CHARACTER_BEFORE_CHARACTER_MUST_UNLOCK_BY_COIN, 3);
  ConfigOverride<int> first(GameConfig::NUM_COIN_UNLOCK_CHARACTER_DEFAULT, 100);
  ConfigOverride<int> step(GameConfig::NUM_COIN_INCREASE_FOR_EACH_CHARACTER_NEED_UNLOCK, 50);
  ConfigOverride<int> coins(GameConfig::IS_COIN_SYSTEM_ENABLED, 1);
  const struct {
    int cap;
    int cell;
    int price;
  } cases[] = {{0, 0, 0}, {0, 1, 0},   {0, 2, 0},   {0, 3, 100},   {0, 4, 0},
               {0, 5, 0}, {0, 6, 150}, {0, 9, 200}, {120, 6, 120}, {120, 3, 100}};
  for (const auto& c : cases) {
    ConfigOverride<int> cap(GameConfig::MAX_COIN_NEED_TO_UNLOCK_CHARACTER, c.cap);
    EXPECT_EQ(CustomCharacterListController::PriceAt(c.cell, true), c.price) << c.cell << " cap " << c.cap;
  }
  // K / N truncates: 4 × 10 / 4 per step of four.
  ConfigOverride<int> four(GameConfig::NUM_CHARACTER_BEFORE_CHARACTER_MUST_UNLOCK_BY_COIN, 4);
  ConfigOverride<int> ten(GameConfig::NUM_COIN_INCREASE_FOR_EACH_CHARACTER_NEED_UNLOCK, 10);
  EXPECT_EQ(CustomCharacterListController::PriceAt(8, true), 110);
  ConfigOverride<int> none(GameConfig::NUM_CHARACTER_BEFORE_CHARACTER_MUST_UNLOCK_BY_COIN, 0);
  for (int cell : {0, 3, 6}) EXPECT_EQ(CustomCharacterListController::PriceAt(cell, true), 0) << cell;
}

class MadeCharacterListTest : public testing::SceneSwitchTest {
 protected:
  MadeCharacterListTest() {
    engine::PlayerPrefs::DeleteAll();
    engine::Screen::SetResolution(360, 640);
  }
  // A saved description with the shipped icon `icon`; companion-only without a "Sing0".
  static void Save(const std::string& id, const std::string& icon, bool sings = true) {
    CharacterGifData data;
    data.id = id;
    data.scale = 1;
    data.health_icon_url = "Sprites/Icons/" + icon + ".png";
    data.animations.emplace_back().name = sings ? "Sing0" : "Idle";
    ASSERT_TRUE(data.Save());
    ASSERT_TRUE(SavedGifCharacters::AddNewCharacter(id));
  }
  static std::shared_ptr<CharacterResource> Downloaded(const std::string& id, const std::string& icon) {
    auto data = std::make_shared<CharacterGifData>();
    data->id = id;
    data->scale = 1;
    data->health_icon_url = "Sprites/Icons/" + icon + ".png";
    data->animations.emplace_back().name = "Sing0";
    return CharacterResource::FromGifData(data, false);
  }
  CustomCharacterListController& OpenMade() {
    EnterModeSelect();
    Step(2);
    EXPECT_TRUE(engine::testing::Tap(*world_, "BtnCustomise"));
    Step(3);
    EXPECT_TRUE(engine::testing::Tap(*world_, "TabCustom"));
    Step(5);
    auto* list = dynamic_cast<CustomCharacterListController*>(
        ModeSelectController::ins->selectCharacterViewUI->listCustomCharacter.Get());
    EXPECT_NE(list, nullptr);
    return *list;
  }
  static CharacterSelectCell* CellAt(CustomCharacterListController& list, int index) {
    auto* row = dynamic_cast<CharacterSelectCellMulti*>(list.scroller->CellAtDataIndex(index));
    return row ? row->cells[0].Get() : nullptr;
  }
  static std::string LastToast() {
    const std::vector<std::string> shown = ShownToasts();
    return shown.empty() ? "<none>" : shown.back();
  }
};

// Three saved and two downloaded: five rows, the saved newest first; only the fourth is priced, which its
// coin button tells; the picked character's health icon shows.
TEST_F(MadeCharacterListTest, FiveRowsSavedNewestFirstThenDownloadedAndOnePrice) {
  ConfigOverride<int> first(GameConfig::NUM_COIN_UNLOCK_CHARACTER_DEFAULT, 100);
  ConfigOverride<int> step(GameConfig::NUM_COIN_INCREASE_FOR_EACH_CHARACTER_NEED_UNLOCK, 50);
  Save("lumi-made", "Lumi");
  Save("mira-made", "Mira");
  Save("orin-made", "Orin");
  SelectedCharacterResource::Instance()->customCharacters = {Downloaded("kesh-cloud", "Kesh"),
                                                             Downloaded("vex-cloud", "Vex")};
  CustomCharacterListController& list = OpenMade();
  ASSERT_EQ(list.scroller->NumberOfCells(), 5);
  const char* order[] = {"orin-made", "mira-made", "lumi-made", "kesh-cloud", "vex-cloud"};
  for (int i = 0; i < 5; ++i) {
    CharacterSelectCell* cell = CellAt(list, i);
    ASSERT_NE(cell, nullptr) << "all five rows show at once: " << i;
    EXPECT_EQ(cell->characterModel, order[i]);
    EXPECT_EQ(cell->coin, i == 3 ? 100 : 0) << order[i];
    testing::ExpectWithin(cell->GetGameObject(), testing::ScreenRectOf(list.scroller->GetGameObject()));
  }
  ASSERT_TRUE(engine::testing::Tap(*world_, CellAt(list, 3)->GetGameObject()));
  Step(20);
  const engine::Image frame =
      engine::testing::CaptureFrame(*world_, "custom_character_list", "portrait_five");
  EXPECT_EQ(list.tCoinNumber->Text(), "100");
  EXPECT_TRUE(list.gButtonUnlockCoin->ActiveInHierarchy());
  EXPECT_GT(Lit(frame, list.tCoinNumber->GetGameObject()), 10);
  CharacterSelectCell* picked = CellAt(list, 3);
  ASSERT_TRUE(picked->CharacterResource()->iconSprite) << "its icon is kept on its record";
  EXPECT_EQ(picked->image->GetSprite(), picked->CharacterResource()->iconSprite.Get());
  EXPECT_GT(testing::Coloured(frame, list.imgCharacterAvatar->GetGameObject()), 50)
      << "shown large over the list";
  for (int i = 0; i < 5; ++i) EXPECT_GT(Lit(frame, CellAt(list, i)->txtName->GetGameObject()), 10) << i;
  EXPECT_GT(Lit(frame, list.imgIconType->GetGameObject()), 10) << "the slot button's face";
}

// The picked character's name stays in the guide once its detail has shown.
TEST_F(MadeCharacterListTest, ThePickedCharactersNameStaysInTheGuide) {
  Save("lumi-made", "Lumi");
  Save("mira-made", "Mira");
  CustomCharacterListController& list = OpenMade();
  ASSERT_NE(list.guideText.Get(), nullptr);
  for (int index : {1, 0}) {
    CharacterSelectCell* cell = CellAt(list, index);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(engine::testing::Tap(*world_, cell->GetGameObject()));
    Step(20);
    EXPECT_FALSE(cell->characterName().empty());
    EXPECT_EQ(list.guideText->Text(), cell->characterName()) << cell->characterModel;
  }
  const engine::Image frame =
      engine::testing::CaptureFrame(*world_, "custom_character_list", "portrait_guide");
  EXPECT_GT(Lit(frame, list.guideText->GetGameObject()), 10) << "the name shows";
}

// The slot button cycles player, companion, opponent, player, each with its key and character in use;
// a companion-only character is refused for the other slots and, once unlocked, is had in all three.
TEST_F(MadeCharacterListTest, TheSlotButtonCyclesAndCompanionOnlyCharactersGoToTheCompanionSlot) {
  Save("reed-hum", "Lumi", false);
  engine::PlayerPrefs::SetString("SK-InUseCharacter", "default-sk");
  engine::PlayerPrefs::SetString("OP-InUseCharacter", "default-op");
  CustomCharacterListController& list = OpenMade();
  CharacterSelectCell* cell = CellAt(list, 0);
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(engine::testing::Tap(*world_, cell->GetGameObject()));
  Step(10);

  const struct {
    const char* key;
    const char* inUse;
  } slots[] = {{"SK-", "default-sk"}, {"OP-", "default-op"}, {"", "default-dv"}};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* button = engine::GameObject::Find("BtnSlot");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(engine::testing::Tap(*world_, button));
    Step(5);
    EXPECT_EQ(list.selectId, slots[i].key);
    EXPECT_EQ(list.characterTypeIndex, (i + 1) % 3);
    EXPECT_EQ(list.imgIconType->GetSprite(), list.spritesIcon[static_cast<size_t>((i + 1) % 3)].Get());
    EXPECT_EQ(list.InUseKey(), std::string(slots[i].key) + "InUseCharacter");
    EXPECT_EQ(engine::PlayerPrefs::GetString(list.InUseKey(), ""), slots[i].inUse);
  }

  // Owned in the player slot, it still may not be its character.
  PlayerDataStore::SetCharacterUnlocked("", "reed-hum", 1);
  list.UpdateState();
  ASSERT_TRUE(engine::testing::Tap(*world_, CellAt(list, 0)->GetGameObject()));
  Step(10);
  ASSERT_TRUE(list.gButtonUse->ActiveInHierarchy());
  ASSERT_TRUE(engine::testing::Tap(*world_, list.gButtonUse.Get()));
  Step(10);
  EXPECT_EQ(LastToast(), "This character is SK only");
  EXPECT_NE(engine::PlayerPrefs::GetString("InUseCharacter", ""), "reed-hum");

  // In the companion slot an unlock by coins (it is free: an ad) opens it for all three slots.
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnSlot"));
  Step(10);
  ASSERT_EQ(list.selectId, "SK-");
  list.selectedId = "reed-hum";
  list.currentCell = CellAt(list, 0);
  list.CompleteUnlock();
  Step(20);
  for (const char* slot : {"", "SK-", "OP-"})
    EXPECT_TRUE(PlayerDataStore::IsCharacterUnlocked(slot, "reed-hum")) << slot;
  EXPECT_EQ(engine::PlayerPrefs::GetString("SK-InUseCharacter", ""), "reed-hum");
}

// A locked character absent from the device shows its health icon: fetched from its address once, then
// kept on its record, so showing it again fetches nothing; one whose record has an icon needs no fetch.
TEST_F(MadeCharacterListTest, AHealthIconIsFetchedOnceAndKeptOnTheRecord) {
  world_->Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);
  engine::testing::HttpTestServer server;
  auto bytes = engine::Files::ReadAllBytes(engine::Resources::Root() / "Sprites/Icons/Kesh.png");
  ASSERT_TRUE(bytes);
  const std::string png(bytes->begin(), bytes->end());
  server.Get("/icons/kesh.png", [&png](const httplib::Request&, httplib::Response& response) {
    response.set_content(png, "image/png");
  });
  ASSERT_TRUE(server.Start());
  // Its GIF is on no server, so it is not on the device and shows its icon instead of a preview.
  std::shared_ptr<CharacterResource> fetched = Downloaded("kesh-cloud", "Kesh");
  fetched->gifCharacterData->health_icon_url = server.Url("/icons/kesh.png");
  fetched->gifCharacterData->animations[0].url = server.Url("/gifs/missing.gif");
  std::shared_ptr<CharacterResource> kept = Downloaded("vex-cloud", "Vex");
  kept->gifCharacterData->health_icon_url = server.Url("/icons/never.png");
  kept->gifCharacterData->animations[0].url = server.Url("/gifs/missing.gif");
  kept->iconSprite = SelectedCharacterResource::Instance()->dorvins->characterResources[1]->iconSprite;
  ASSERT_TRUE(kept->iconSprite);
  SelectedCharacterResource::Instance()->customCharacters = {fetched, kept};
  CustomCharacterListController& list = OpenMade();
  const auto pick = [&](int index) {
    // As a player waits for the last one's loading spinner to go.
    ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] {
      return static_cast<bool>(engine::testing::Reachable(CellAt(list, index)->GetGameObject()));
    }));
    ASSERT_TRUE(engine::testing::Tap(*world_, CellAt(list, index)->GetGameObject()));
    ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] {
      return list.imgCharacterAvatar->Enabled() && list.imgCharacterAvatar->GetSprite() &&
             list.imgCharacterAvatar->GetSprite() ==
                 CellAt(list, index)->CharacterResource()->iconSprite.Get();
    }));
  };
  pick(0);
  EXPECT_EQ(server.SeenAt("/icons/kesh.png").size(), 1u);
  ASSERT_TRUE(fetched->iconSprite);
  EXPECT_EQ(CellAt(list, 0)->image->GetSprite(), fetched->iconSprite.Get());
  pick(1);
  EXPECT_EQ(list.imgCharacterAvatar->GetSprite(), kept->iconSprite.Get());
  EXPECT_TRUE(server.SeenAt("/icons/never.png").empty());
  pick(0);
  EXPECT_EQ(server.SeenAt("/icons/kesh.png").size(), 1u) << "kept on the record";
}

}  // namespace
}  // namespace tapline
