// GameController: the selected play items a song load puts into the stage, and the health bar's character
// colours.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_config.h"
#include "game/cosmetics/custom_object_cache_manager.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/touch_effect.h"
#include "game/stage/character.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/intro_data.h"
#include "game/stage/map_data.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;

// Stores an item id in the player prefs, runs one of the controller's load routines to its end and
// checks what arrived in the stage and the note templates. The fixture registers one template for
// each kind of item under that kind's folder, and the stored id is the last part of the template's
// path. A feature switch can block a selection, and a preloaded object in the cosmetics cache can
// take the place of a template. The last test stands apart: it hands characters straight to the
// controller and reads the colours of the health bar's fills.
constexpr const char* kTouchEffectKey = "toucheffect-InUseCharacter";
constexpr const char* kCountDownKey = "countdown-InUseCharacter";
constexpr const char* kComboTextKey = "combotext-InUseCharacter";

class SelectedItemsTest : public engine::testing::WorldTest {
 protected:
  SelectedItemsTest() {
    game_ = GameObject::Create("GameController")->AddComponent<GameController>();
    stage_ = GameObject::Create("Stage")->AddComponent<MapData>();
    game_->mapData = stage_;
    // Both note templates need a BoxBase, because that is where the touch-effect load puts the
    // selected effect.
    for (engine::Ref<GameObject>* note : {&game_->boxSquarePrefab, &game_->boxSquareLongPrefab}) {
      *note = GameObject::Create("Note");
      (*note)->AddComponent<BoxBase>();
    }
    // Kept in the fixture so that a test can put the stage's own effect back and recognise it by
    // pointer.
    stageEffect_ = GameObject::Create("StageEffect");
    stage_->tapEffect = stageEffect_;
    engine::Templates::Register("toucheffects/items/spark", [] {
      GameObject* root = GameObject::Create("spark");
      root->AddComponent<TouchEffect>()->id = "spark";
      return root;
    });
    engine::Templates::Register("countdownstartgame/items/neon", [] {
      GameObject* root = GameObject::Create("neon");
      root->AddComponent<IntroData>();
      return root;
    });
    engine::Templates::Register("combotexts/items/bold", [] {
      GameObject* root = GameObject::Create("bold");
      root->AddComponent<TextScoreBonusEffect>();
      return root;
    });
  }
  // The switch and the cached object are global. Clearing them here works even when a failed
  // ASSERT ends the test early.
  ~SelectedItemsTest() override {
    GameConfig::CUSTOM_TOUCH_EFFECT_ENABLE = 1;
    CustomObjectCacheManager::Instance()->touchEffect.Reset();
  }

  // Steps a loader by hand, a frame per value it passes on.
  void Run(engine::Routine routine) {
    while (routine.MoveNext()) Step();
  }
  engine::GameObject* NoteEffect(const engine::Ref<GameObject>& note) const {
    return note->GetComponent<BoxBase>()->touchEffPrefab.Get();
  }

  GameController* game_ = nullptr;
  MapData* stage_ = nullptr;
  engine::Ref<GameObject> stageEffect_;
};

// The selected touch effect replaces the stage's and the note templates'; a selection that is switched
// off, names no template or would leave its folder leaves the stage's own and the notes without one.
TEST_F(SelectedItemsTest, TheSelectedTouchEffectGoesIntoTheStageAndBothNoteTemplates) {
  // The flag taken says whether the selection should reach the stage and the notes; when false,
  // the stage's own effect must still be in place.
  struct Case {
    const char* id;
    int featureSwitch;
    bool taken;
  };
  for (const Case& c :
       {Case{"default-touch-effect", 1, false}, Case{"spark", 1, true}, Case{"spark", 0, false},
        Case{"nothing", 1, false}, Case{"../toucheffects/spark", 1, false}}) {
    SCOPED_TRACE(std::string(c.id) + " switch " + std::to_string(c.featureSwitch));
    // The accepted "spark" case replaces the stage's effect and fills both note templates. Without
    // this reset the refused cases after it would find "spark" still there and fail.
    stage_->tapEffect = stageEffect_;
    for (const engine::Ref<GameObject>& note : {game_->boxSquarePrefab, game_->boxSquareLongPrefab})
      note->GetComponent<BoxBase>()->touchEffPrefab = nullptr;
    engine::PlayerPrefs::SetString(kTouchEffectKey, c.id);
    GameConfig::CUSTOM_TOUCH_EFFECT_ENABLE = c.featureSwitch;
    Run(game_->LoadTouchEffectCor());
    if (c.taken) {
      ASSERT_NE(stage_->tapEffect.Get(), nullptr);
      EXPECT_EQ(stage_->tapEffect->Name(), "spark");
      // Compared by pointer: the stage and both templates share one object, not separate copies
      // with the same name.
      EXPECT_EQ(NoteEffect(game_->boxSquarePrefab), stage_->tapEffect.Get());
      EXPECT_EQ(NoteEffect(game_->boxSquareLongPrefab), stage_->tapEffect.Get());
    } else {
      EXPECT_EQ(stage_->tapEffect.Get(), stageEffect_.Get());
      EXPECT_EQ(NoteEffect(game_->boxSquarePrefab), nullptr);
    }
  }
  // Depends on the ".." id being the last case of the loop. The load ignores such an id but does
  // not rewrite the stored value.
  EXPECT_EQ(engine::PlayerPrefs::GetString(kTouchEffectKey, ""), "../toucheffects/spark")
      << "a refused id stays stored";
}

// A preloaded item is taken without a load, but only while its feature is switched on.
TEST_F(SelectedItemsTest, APreloadedTouchEffectIsTakenOnlyWithItsFeatureOn) {
  GameObject* preloaded = GameObject::Create("preloaded");
  preloaded->AddComponent<TouchEffect>();
  CustomObjectCacheManager::Instance()->touchEffect = preloaded;
  // No template is registered under this id, so if an effect arrives it can only be the preloaded
  // one.
  engine::PlayerPrefs::SetString(kTouchEffectKey, "not-built-in");
  // The switched-off load comes first and must leave the cached object alone, since the second
  // load takes that same object.
  GameConfig::CUSTOM_TOUCH_EFFECT_ENABLE = 0;
  Run(game_->LoadTouchEffectCor());
  EXPECT_EQ(stage_->tapEffect.Get(), stageEffect_.Get());
  GameConfig::CUSTOM_TOUCH_EFFECT_ENABLE = 1;
  Run(game_->LoadTouchEffectCor());
  EXPECT_EQ(stage_->tapEffect.Get(), preloaded);
}

// The countdown is taken once per scene: a second load keeps the first one, and a selection that cannot
// load still counts as taken.
TEST_F(SelectedItemsTest, TheSelectedCountdownIsTakenOncePerScene) {
  // The default id loads nothing and also leaves the flag down, so the real selection that follows
  // can still be taken.
  engine::PlayerPrefs::SetString(kCountDownKey, "default-count-down-start-game");
  Run(game_->LoadCountDownCor(stage_));
  EXPECT_FALSE(game_->isCountDownLoaded) << "nothing selected";
  EXPECT_EQ(stage_->introAsset.Get(), nullptr);

  engine::PlayerPrefs::SetString(kCountDownKey, "neon");
  Run(game_->LoadCountDownCor(stage_));
  EXPECT_TRUE(game_->isCountDownLoaded);
  ASSERT_NE(stage_->introAsset.Get(), nullptr);
  const IntroData* first = stage_->introAsset.Get();
  // The id is unchanged and the flag is up, so this run must leave the stage with the very object
  // it already has.
  Run(game_->LoadCountDownCor(stage_));
  EXPECT_EQ(stage_->introAsset.Get(), first);

  // Lowering the flag by hand lets the load run again, as in a new scene. The asset is cleared
  // too, so a null afterwards shows that the missing template supplied nothing.
  game_->isCountDownLoaded = false;
  stage_->introAsset = nullptr;
  engine::PlayerPrefs::SetString(kCountDownKey, "missing");
  Run(game_->LoadCountDownCor(stage_));
  // The flag goes up even though nothing was found, so a later load in the same scene does not try
  // again.
  EXPECT_TRUE(game_->isCountDownLoaded);
  EXPECT_EQ(stage_->introAsset.Get(), nullptr);
}

TEST_F(SelectedItemsTest, TheSelectedJudgementTextReplacesTheStagesOwn) {
  auto* own = GameObject::Create("own")->AddComponent<TextScoreBonusEffect>();
  stage_->textScoreBonusEffect = own;
  engine::PlayerPrefs::SetString(kComboTextKey, "bold");
  Run(game_->LoadComboTextCor(stage_));
  ASSERT_NE(stage_->textScoreBonusEffect.Get(), nullptr);
  // The root names tell the two apart: "bold" comes from the registered template, "own" was the
  // stage's.
  EXPECT_EQ(stage_->textScoreBonusEffect->GetGameObject()->Name(), "bold");
}

// Each side's fill takes its character's own colour; a character without one, or none, leaves it.
TEST_F(SelectedItemsTest, TheHealthBarFillsTakeTheColoursOfCharactersThatHaveTheirOwn) {
  auto* bar = GameObject::Create("HealthBar")->AddComponent<HealthBar>();
  bar->myHealthImage = GameObject::Create("Mine")->AddComponent<engine::UiImage>();
  bar->opHealthImage = GameObject::Create("Theirs")->AddComponent<engine::UiImage>();
  // The starting colours are the baseline for a fill that must not be tinted.
  const engine::Color mineBefore = bar->myHealthImage->GetColor();
  const engine::Color theirsBefore = bar->opHealthImage->GetColor();
  game_->healthBar = bar;
  auto* mira = GameObject::Create("Mira")->AddComponent<Character>();
  mira->isCustomHealthBarColor = true;
  mira->healthBarColor = {1, 0, 0.5f, 1};
  auto* orin = GameObject::Create("Orin")->AddComponent<Character>();
  // This character has a colour but never sets isCustomHealthBarColor, so it counts as having
  // none: the flag decides, not the colour.
  orin->healthBarColor = {0, 1, 0, 1};

  // Null on both sides is accepted and changes nothing.
  game_->LoadCustomCharacterHealthBar(nullptr, nullptr);
  EXPECT_EQ(bar->myHealthImage->GetColor(), mineBefore);
  game_->LoadCustomCharacterHealthBar(mira, orin);
  EXPECT_EQ(bar->myHealthImage->GetColor(), mira->healthBarColor);
  EXPECT_EQ(bar->opHealthImage->GetColor(), theirsBefore) << "the opponent has no colour of its own";
  // With the sides swapped, the player's fill keeps the tint from the previous call instead of
  // returning to its first colour, while the opponent's fill is now tinted for the first time.
  game_->LoadCustomCharacterHealthBar(orin, mira);
  EXPECT_EQ(bar->myHealthImage->GetColor(), mira->healthBarColor) << "kept where the player has none";
  EXPECT_EQ(bar->opHealthImage->GetColor(), mira->healthBarColor);
}

}  // namespace
}  // namespace tapline
