// The free-play item panel as a player uses it, by taps with the strip up: each look button opens its list
// of the customisation view, an item taken there serves the next play, and the slower and faster boosts
// show their rates and ignore taps. Captured at the phone and the wide shape.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_text.h"
#include "game/cosmetics/custom_object_cache_manager.h"
#include "game/cosmetics/selected_custom_object_resource.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/gameplay/notes/box_base.h"
#include "game/menus/home/character_select.h"
#include "game/menus/home/select_character_view_ui.h"
#include "game/rewards/boosts/buy_item_store_popup.h"
#include "game/stage/effects/combo_text_effect.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/intro_data.h"
#include "game/stage/map_data.h"
#include "game/ui/popups/loading/alpha_loading.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"

namespace tapline::testing {
namespace {

// The tests here drive the free-play item panel through taps and judge the outcome by stored
// preferences and by the objects a running song holds. In the longest one, an item tapped in a
// list is recorded under that list's in-use key, the song's set-up turns the stored id into stage
// objects, and these are compared with the templates loaded for the same id. The fixture supplies
// the lookup, choosing and taking steps, and clears the shared boost state around each test. Panel
// paths are relative to free play's own transform.
const std::string kPanel = "ItemPanel/";
// The same seven names stand in the `lists` table of the look test, paired there with their lists,
// so a button added or renamed must be changed in both places.
const char* const kLookButtons[] = {"BtnListDorvins",          "BtnListNotes",       "BtnListHealthBars",
                                    "BtnListCountDown",        "BtnListTouchEffect", "BtnListComboText",
                                    "BtnListComboTextEachTurn"};
const char* const kBoostButtons[] = {"BtnBoostHealth",    "BtnBoostGhostTap", "BtnBoostDerodEded",
                                     "BtnBoostSpeedDown", "BtnBoostSpeedUp",  "BtnBoostSpeed"};

class ItemPanelRoadTest : public MenuTapTest {
 protected:
  // Boost flags are static and outlive a test, so they are cleared on both sides: nothing left on
  // by an earlier test is seen here, and nothing switched on here reaches the next.
  ItemPanelRoadTest() { BoostItemState::ResetAll(); }
  ~ItemPanelRoadTest() override { BoostItemState::ResetAll(); }

  // Returns null when no child lies at the path, for example "ItemPanel/LookLists/BtnListNotes"
  // after a rename.
  static engine::GameObject* Part(const FreePlayController& freePlay, const std::string& path) {
    engine::Transform* found = freePlay.GetTransform()->Find(path);
    return found ? found->GetGameObject() : nullptr;
  }
  static std::string Text(engine::GameObject* object) {
    return object ? object->GetComponent<engine::UiText>()->Text() : "<none>";
  }
  // The first item of the open list that is not in use and can be had: owned, or opened by an ad or coins.
  static CharacterSelectCell* ItemToTake(const CharacterSelect& list) {
    // The item in use is left out because Take would find its id already stored and prove nothing.
    const std::string inUse = list.InUseId();
    // A locked cell with coin 300 and no ad qualifies; one with coin 0 and no ad does not. A cell
    // without an id is skipped because Take recognises success by the id.
    for (CharacterSelectCell* cell :
         list.GetGameObject()->GetComponentsInChildren<CharacterSelectCell>(false))
      if (!cell->characterModel.empty() && cell->characterModel != inUse &&
          (!cell->isLock || cell->canUnlockByAds || cell->coin > 0))
        return cell;
    return nullptr;
  }
  // Takes the item of `cell` as a player does: its cell, then an ad or coins when it is locked, then Use.
  void Take(CharacterSelect& list, CharacterSelectCell& cell) {
    // Copied before the taps, so the later checks do not depend on what the cell holds by then.
    const std::string id = cell.characterModel;
    // Reads the preference afresh on each call, so it can serve both as a wait condition and as
    // the final check.
    const auto inUse = [&] { return engine::PlayerPrefs::GetString(list.InUseKey(), "") == id; };
    ASSERT_TRUE(
        engine::testing::ScrollIntoView(*world_, *cell.GetGameObject(), *list.scroller->GetGameObject()));
    ASSERT_TRUE(Tap(cell.GetGameObject())) << id;
    Step(10);
    // With the cell selected, an active Use button means no unlocking is needed. Otherwise the ad
    // is preferred when its button shows, and coins are the fallback.
    if (!list.gButtonUse->ActiveInHierarchy()) {
      if (list.gButtonUnlockAds->ActiveInHierarchy()) {
        // A fatal assertion inside a helper only leaves that helper; the wrapper makes this method
        // return as well.
        ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
        ASSERT_TRUE(Tap(list.gButtonUnlockAds.Get())) << id;
        Step(2);
        ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
        ads_->SetFill(false);
      } else {
        ASSERT_TRUE(Tap(list.gButtonUnlockCoin.Get())) << id;
      }
      // Unlocking may put the item in use by itself. The wait's result is not checked, because the
      // next block taps Use if that did not happen.
      StepUntil(inUse, 5);
    }
    if (!inUse()) {
      ASSERT_TRUE(Tap(list.gButtonUse.Get())) << id;
      StepUntil(inUse, 5);
    }
    ASSERT_TRUE(inUse()) << id << " in use for " << list.InUseKey();
  }
};

// Pairs a panel button with a getter for the list it should open. The getter is a plain function
// pointer, so its lambdas cannot capture anything.
struct LookList {
  const char* button;
  CharacterSelect* (*list)(const SelectCharacterViewUI&);
};

TEST_F(ItemPanelRoadTest, EachLookButtonOpensItsListAndTheItemTakenThereServesTheNextPlay) {
  // Enough coins for the items that only coins can unlock, since Take buys those on the way.
  PlayerDataStore::SetCoins(100000);
  FreePlayController* freePlay = TapIntoFreePlay();
  ASSERT_NE(freePlay, nullptr);
  SettleFirstBanner();
  auto* view = engine::FindObjectOfType<SelectCharacterViewUI>(true);
  ASSERT_NE(view, nullptr);
  using View = SelectCharacterViewUI;
  using Cache = CustomObjectCacheManager;
  // Converting a lambda to this function pointer needs an exact return type, which is why the
  // first one spells out the base class.
  const LookList lists[] = {
      {"BtnListDorvins", [](const View& v) -> CharacterSelect* { return v.listDorvins.Get(); }},
      {"BtnListNotes", [](const View& v) { return v.listNotes.Get(); }},
      {"BtnListHealthBars", [](const View& v) { return v.listHealthBars.Get(); }},
      {"BtnListCountDown", [](const View& v) { return v.countDownStartGame.Get(); }},
      {"BtnListTouchEffect", [](const View& v) { return v.listTouchEffect.Get(); }},
      {"BtnListComboText", [](const View& v) { return v.listComboText.Get(); }},
      {"BtnListComboTextEachTurn", [](const View& v) { return v.listComboTextEachTurn.Get(); }},
  };
  std::vector<std::pair<std::string, std::string>> taken;  // in-use key, item
  for (const LookList& look : lists) {
    SCOPED_TRACE(look.button);
    ASSERT_TRUE(Tap(Part(*freePlay, kPanel + "LookLists/" + look.button)));
    Step(3);
    CharacterSelect* list = look.list(*view);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->GetGameObject()->ActiveInHierarchy()) << "its own list opens";
    EXPECT_FALSE(freePlay->GetGameObject()->ActiveSelf()) << "over a hidden free play";
    // With one list open, the other six must be hidden, so a button that leaves the previous list
    // showing is caught.
    for (const LookList& other : lists) {
      if (CharacterSelect* shown = other.list(*view); shown != list) {
        EXPECT_FALSE(shown->GetGameObject()->ActiveInHierarchy()) << other.button << "'s list is shown too";
      }
    }
    // Polls until the list offers a usable cell. A timeout is reported by the null check below,
    // which searches again because the wait does not hand back the cell.
    StepUntil([&] { return ItemToTake(*list) != nullptr; }, 5);
    CharacterSelectCell* cell = ItemToTake(*list);
    ASSERT_NE(cell, nullptr) << "nothing to take";
    ASSERT_NO_FATAL_FAILURE(Take(*list, *cell));
    taken.emplace_back(list->InUseKey(), engine::PlayerPrefs::GetString(list->InUseKey(), ""));
    // The ad's overlay fades before the player can reach Back.
    StepUntil([] { return !engine::FindObjectOfType<AlphaLoading>(); }, 3);
    ASSERT_TRUE(Tap("BtnBack"));
    Step(3);
    ASSERT_TRUE(freePlay->GetGameObject()->ActiveInHierarchy()) << "back in free play";
  }

  // The list may have scrolled meanwhile: any row in view whose song is open.
  engine::GameObject* play = nullptr;
  // Keeps the first match: once `play` is set, the condition fails early for the remaining cells.
  for (engine::ListCell* cell : freePlay->listSongController->scroller->ActiveCells())
    if (engine::Transform* button = cell->GetTransform()->Find("UnlockGroup/BtnPlay");
        !play && button && Reachable(button->GetGameObject()))
      play = button->GetGameObject();
  ASSERT_TRUE(Tap(play));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 600), 0);
  GameController* game = GameController::THIS.Get();
  // A null controller keeps the condition false, so the assertion ends the test before `game` is
  // dereferenced below.
  ASSERT_TRUE(StepUntilReady([&] { return game && game->isPlaying(); }, 600, std::chrono::seconds(30)));
  for (const auto& [key, id] : taken) EXPECT_EQ(engine::PlayerPrefs::GetString(key, ""), id) << key;
  // The characters and the note theme were cached when taken. A row starts its song without the preload,
  // so the play items come from the song's own set-up: once it plays, its stage holds each item taken.
  const Cache* cache = Cache::Instance();
  EXPECT_TRUE(cache->dorvin);
  EXPECT_TRUE(cache->noteTheme);
  const MapData* stage = game->mapData.Get();
  ASSERT_NE(stage, nullptr);
  // Some stage fields hold a component and others the object itself; this brings the components to
  // their objects so that all can be compared as pointers.
  const auto rootOf = [](const engine::Component* item) { return item ? item->GetGameObject() : nullptr; };
  const struct {
    const char* key;
    const CustomObjectKind& kind;
    const engine::GameObject* onStage;
  } items[] = {
      {CharacterSelect::CHARACTER_SELECT_ID_HEALTH_BAR, SelectedHealthBarResource::kKind,
       stage->healthBarCustom.Get()},
      {CharacterSelect::CHARACTER_SELECT_ID_COUNT_DOWN_START_GAME, SelectedCountDownStartGameResource::kKind,
       rootOf(stage->introAsset.Get())},
      {CharacterSelect::CHARACTER_SELECT_ID_TOUCH_EFFECT, SelectedTouchEffectResource::kKind,
       stage->tapEffect.Get()},
      {CharacterSelect::CHARACTER_SELECT_ID_COMBO_TEXT, SelectedComboTextResource::kKind,
       rootOf(stage->textScoreBonusEffect.Get())},
      {CharacterSelect::CHARACTER_SELECT_ID_COMBO_TEXT_EACH_TURN, SelectedComboTextEachTurnResource::kKind,
       rootOf(stage->comboTextEachTurnEffect.Get())},
  };
  for (const auto& item : items) {
    // The id comes from the preference, not from `taken`, so the comparison starts from what the
    // song's set-up could read.
    const std::string id =
        engine::PlayerPrefs::GetString(item.key + std::string(CharacterSelect::kInUseSuffix));
    SCOPED_TRACE(id);
    ASSERT_FALSE(id.empty()) << item.key << " was taken";
    // The template path is folder, slash, id. The check below compares identity, so an equal copy
    // on the stage would fail.
    const engine::GameObject* chosen = engine::Templates::Load(item.kind.itemFolder + std::string("/") + id);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(item.onStage, chosen) << "the song plays with the item taken";
  }
  // Follows the touch effect one step further, from the stage to the prefab that notes are made
  // from.
  const BoxBase* note = game->boxSquarePrefab ? game->boxSquarePrefab->GetComponent<BoxBase>() : nullptr;
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->touchEffPrefab.Get(), stage->tapEffect.Get()) << "a hit note sparks with it";
}

TEST_F(ItemPanelRoadTest, TheSlowerAndFasterBoostsShowTheirRatesAndATapChangesNothing) {
  // Owning two of each makes a wrongly spent boost visible: the count would end at 1.
  PlayerDataStore::SetBoostItemCount(BoostItemType::SpeedDown, 2);
  PlayerDataStore::SetBoostItemCount(BoostItemType::SpeedUp, 2);
  FreePlayController* freePlay = TapIntoFreePlay();
  ASSERT_NE(freePlay, nullptr);
  const std::string row = kPanel + "BoostItems/";
  EXPECT_EQ(Text(Part(*freePlay, row + "BtnBoostSpeedDown/Info")), "x0.8");
  EXPECT_EQ(Text(Part(*freePlay, row + "BtnBoostSpeedUp/Info")), "x2");
  auto* store = engine::FindObjectOfType<BuyItemStorePopup>(true);
  ASSERT_NE(store, nullptr);
  for (const char* name : {"BtnBoostSpeedDown", "BtnBoostSpeedUp"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Tap(Part(*freePlay, row + name)));
    Step(2);
    EXPECT_FALSE(Part(*freePlay, row + name + "/InUse")->ActiveSelf());
    EXPECT_FALSE(store->GetGameObject()->ActiveInHierarchy()) << "no store for a kind that is never sold";
  }
  // Goes through the whole name table, so a tap that switched on some other boost is caught too.
  for (const auto& [type, name] : engine::EnumNames<BoostItemType>::kNames)
    EXPECT_FALSE(BoostItemState::FlagOf(type)) << name;
  EXPECT_EQ(PlayerDataStore::GetBoostItemCount(BoostItemType::SpeedDown), 2);
  EXPECT_EQ(PlayerDataStore::GetBoostItemCount(BoostItemType::SpeedUp), 2);
}

// Inherits the boost reset and the panel lookup, and adds the screen shape as parameter.
class ItemPanelShapeTest : public ItemPanelRoadTest, public ::testing::WithParamInterface<Ratio> {};

// Every button of the panel in reach with the strip up, and the panel drawn for a look.
TEST_P(ItemPanelShapeTest, EveryPanelButtonCanBeTappedWithTheStripUp) {
  // The shape is set before the menus are entered, so the panel is reached at the size being
  // tested.
  UseRatio(GetParam());
  FreePlayController* freePlay = TapIntoFreePlay();
  ASSERT_NE(freePlay, nullptr);
  SettleFirstBanner();
  // These are non-fatal checks, so one run lists each button that is out of reach.
  for (const char* name : kLookButtons) EXPECT_TRUE(Reachable(Part(*freePlay, kPanel + "LookLists/" + name)));
  for (const char* name : kBoostButtons)
    EXPECT_TRUE(Reachable(Part(*freePlay, kPanel + "BoostItems/" + name)));
  for (const char* name : {"BtnListMaps", "BtnListSongs"})
    EXPECT_TRUE(Reachable(Part(*freePlay, kPanel + name)));
  // Brings the layout up to date and steps once more before the frame is captured.
  engine::Canvas::ForceUpdateCanvases();
  Step();
  engine::testing::CaptureFrame(*world_, "item_panel", GetParam().name);
}

// The ratio's name becomes the test's suffix, as in ".../portrait_540x960", so it must be unique
// and keep to letters, digits and underscores. It also names the captured frame.
INSTANTIATE_TEST_SUITE_P(Shapes, ItemPanelShapeTest,
                         ::testing::Values(Ratio{"portrait_540x960", 540, 960},
                                           Ratio{"landscape_1280x720", 1280, 720}),
                         [](const ::testing::TestParamInfo<Ratio>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tapline::testing
