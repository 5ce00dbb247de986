// From Home by mouse: the prism gems bought and lane 0 tinted green, the lamp countdown had by an ad; a
// Quick Start played from the keyboard shows both, and after a restart every skin list opens on its item
// in use.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite_renderer.h"
#include "game/cosmetics/custom_object_cache_manager.h"
#include "game/cosmetics/note_theme_data.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/notes/box_base.h"
#include "game/menus/browse/custom/list_note_select.h"
#include "game/menus/home/select_character_view_ui.h"
#include "game/stage/intro_data.h"
#include "game/storage/player_data_store.h"
#include "tests/game/gameplay/keyboard_player.h"
#include "tests/game/menus/browse/skin_lists_fixture.h"
#include "tests/game/scenes/menu_tap_fixture.h"

namespace tapline::testing {
namespace {

// Used both to step the world and to tell KeyboardPlayer how long a step lasts, so the two must
// stay the same value.
constexpr double kPlayFrame = 1.0 / 30.0;
// Green to the picker's precision, alpha aside.
bool IsGreen(const engine::Color& c) {
  // Each channel has a margin of 0.01, so a drag need not land on an exact 0: (0.005, 1, 0.005)
  // passes, (0.02, 1, 0) does not.
  return c.r < 0.01f && c.g > 0.99f && c.b < 0.01f;
}

class SkinsEndToEndTest : public MenuTapTest {
 protected:
  SkinsEndToEndTest() { engine::Screen::SetResolution(360, 640); }

  // EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a value.
  // A failed tap therefore does not end the test here, and each caller checks the returned list
  // for null.
  BaseObjectListController* TapTab(const std::string& tab) {
    EXPECT_TRUE(Tap(tab));
    Step(4);
    return SkinListOfTab(tab);
  }
  ::testing::AssertionResult TapCell(const BaseObjectListController& list, const std::string& id) {
    return TapShownCell(*world_, list, id, 10);
  }
  // A finger pressed on the slider's middle and moved past its low end.
  void SlideToNothing(engine::Slider& slider) {
    // The finger lets go a full slider width left of the low end: with x = 100 and width 80 it
    // goes from 140 to 20. The value so reaches its minimum without aiming at the exact edge.
    const engine::Rect rect = engine::testing::WholeScreenRect(*slider.GetGameObject());
    const float y = rect.y + rect.height / 2;
    engine::testing::Drag(*world_, {rect.x + rect.width / 2, y}, {rect.x - rect.width, y});
    Step();
  }
};

TEST_F(SkinsEndToEndTest, PrismGemsGreenInLaneZeroAndTheLampCountdownPlayAndStayInUse) {
  // The balance is fixed before the shop opens, so the 300 checked after the purchase shows that
  // exactly 200 coins were taken, and taken once.
  PlayerDataStore::SetCoins(500);
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  ASSERT_TRUE(Tap("BtnCustomise"));
  Step(3);

  // The picker and the coin button are reached through ListNoteSelect. The cast gives null for a
  // missing list and for a list of another type, so one check covers both.
  auto* notes = dynamic_cast<ListNoteSelect*>(TapTab("TabNotes"));
  ASSERT_NE(notes, nullptr);
  ASSERT_TRUE(TapCell(*notes, "prism-gems"));
  ASSERT_TRUE(Tap(notes->gButtonUnlockCoin.Get()));
  Step(45);  // the unlock's overlay fades out
  EXPECT_EQ(PlayerDataStore::GetCoins(), 300);
  EXPECT_EQ(engine::PlayerPrefs::GetString("NOTE-InUseCharacter", ""), "prism-gems");
  ColorPicker& picker = *notes->colorPicker;
  ASSERT_TRUE(picker.container->ActiveInHierarchy()) << "the picker in place of the preview";
  EXPECT_EQ(picker.themeId, "prism-gems");
  ASSERT_TRUE(engine::testing::Tap(*world_, *picker.container.Get(), "BtnNote0"));
  Step();
  // Only red and blue are pulled down. The green slider is left alone, so IsGreen passes only if
  // lane 0 starts with green at full.
  SlideToNothing(*picker.rSlider);
  SlideToNothing(*picker.bSlider);
  // A colour is stored under the theme id, an underscore and the lane, within the theme's current
  // slot. The stored colour and the picker's own icon are checked apart, since either could change
  // without the other.
  const int slot = PlayerDataStore::GetNoteColorSlot("prism-gems");
  EXPECT_TRUE(IsGreen(PlayerDataStore::GetNoteColor("prism-gems_0", slot)));
  EXPECT_TRUE(IsGreen(picker.listNotesIcon[0]->GetColor()));

  BaseObjectListController* countdowns = TapTab("TabCountdowns");
  ASSERT_NE(countdowns, nullptr);
  ASSERT_TRUE(TapCell(*countdowns, "lamp-countdown"));
  // The ad is made ready before the button is tapped, and the countdown is expected in use only
  // once that ad has been watched.
  ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
  ASSERT_TRUE(Tap(countdowns->gButtonUnlockAds.Get()));
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
  Step(45);
  EXPECT_EQ(engine::PlayerPrefs::GetString("countdown-InUseCharacter", ""), "lamp-countdown");

  ASSERT_TRUE(Tap("BtnBack"));
  Step(3);
  StepUntilOverlayGone();
  ASSERT_TRUE(Tap("BtnStart")) << "Quick Start";
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 600), 0);
  GameController* game = GameController::THIS.Get();
  // Waits at most 600 frames of 1/30 s, which is 20 seconds of game time, so a song that never
  // starts fails the check below and does not hang the test. The null test keeps a missing
  // controller from being dereferenced.
  for (int i = 0; game && i < 600 && !game->isPlaying(); ++i) Step(1, kPlayFrame);
  ASSERT_TRUE(game && game->isPlaying());

  const CustomObjectCacheManager* cache = CustomObjectCacheManager::Instance();
  ASSERT_TRUE(cache->noteTheme && cache->countDownStartGame);
  // Comparing the prefab pointers proves that the notes are made from the cached theme itself, not
  // from one that looks like it.
  EXPECT_EQ(game->boxSquarePrefab.Get(), cache->noteTheme->GetComponent<NoteThemeData>()->shortNote.Get())
      << "the prism gems fall";
  const IntroData* countdown = game->gameUI->introData.Get();
  ASSERT_TRUE(countdown && countdown->setSprite);
  const auto* lamp = cache->countDownStartGame->GetComponent<IntroData>();
  ASSERT_TRUE(lamp && lamp->setSprite);
  // The countdown in the game's UI and the cached one are reached as separate IntroData, so they
  // are compared by the sprite each one draws.
  EXPECT_EQ(countdown->setSprite->GetComponent<engine::SpriteRenderer>()->GetSprite(),
            lamp->setSprite->GetComponent<engine::SpriteRenderer>()->GetSprite())
      << "the lamp counts in";

  KeyboardPlayer player(
      *game, [this] { Step(1, kPlayFrame); }, kPlayFrame);
  // Notes come and go, so they are looked at after each short stretch of play, for up to 40 rounds
  // of 15. Once a green note is found the flag stays true, even if a later lane 0 note in the same
  // round has another colour.
  bool laneZeroGreen = false;
  for (int round = 0; round < 40 && !laneZeroGreen; ++round) {
    player.Play(15);
    for (const BoxBase* note : player.PlayerNotes())
      if (note->lane == 0 && note->icon) laneZeroGreen = laneZeroGreen || IsGreen(note->icon->GetColor());
  }
  EXPECT_TRUE(laneZeroGreen) << "a green gem in lane 0";
  player.Play(300);
  EXPECT_GT(game->score, 0) << "the keyboard met the gems";

  // A restart: a new process on the same data folder.
  world_.reset();
  // The old world is gone by now, and the preferences are let go too, so the items in use below
  // have to come back through OpenPreferences. Content is registered again for the new world
  // before any scene opens.
  engine::PlayerPrefs::Use(nullptr);
  world_ = std::make_unique<engine::World>();
  RegisterGameContent();
  // This static outlives the world, as it would not outlive a real process, so it is cleared by
  // hand.
  ModeSelectController::preSubscene.reset();
  OpenPreferences();
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  ASSERT_TRUE(Tap("BtnCustomise"));
  Step(3);
  struct Row {
    const char* tab;
    const char* inUse;
  };
  // The first two rows were changed before the restart. The other four were never touched and must
  // open on their defaults, which shows that the purchases did not spill into other lists.
  for (const Row& row :
       {Row{"TabNotes", "prism-gems"}, Row{"TabCountdowns", "lamp-countdown"},
        Row{"TabHealthBars", "default-health-bar"}, Row{"TabTouchEffects", "default-touch-effect"},
        Row{"TabComboTexts", "default-combo-text"}, Row{"TabCombos", "default-combo-text-each-turn"}}) {
    SCOPED_TRACE(row.tab);
    BaseObjectListController* list = TapTab(row.tab);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->selectedId, row.inUse);
    // Looks the item up among the cells on show without scrolling first, so a list that opens away
    // from its item in use fails here.
    const CharacterSelectCell* cell = ShownCell(*list, row.inUse);
    ASSERT_NE(cell, nullptr) << "shown at the opening";
    EXPECT_TRUE(cell->isInUse && cell->isSelect);
    EXPECT_FALSE(cell->isLock);
  }
}

}  // namespace
}  // namespace tapline::testing
