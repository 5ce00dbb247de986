// GameController: a stage's own health bar and time bar taking the places of the HUD's, and the health
// bar's fills following the characters that sang last.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_config.h"
#include "game/cosmetics/custom_object_cache_manager.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/music_time_bar.h"
#include "game/stage/character.h"
#include "game/stage/game_health_change_event_handler.h"
#include "game/ui/animation/show_animation.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/gameplay/gameplay_test_support.h"

namespace tapline::testing {
namespace {

using engine::GameObject;

constexpr const char* kHealthBarKey = "healthbar-InUseCharacter";

// A health bar of our own: icons on both sides, a health-change handler (inactive) under it, and a show
// animation when asked.
GameObject* MakeHealthBar(const std::string& name, engine::Transform* parent, bool withShow) {
  GameObject* root = engine::CreateUiObject(name, parent);
  auto* bar = root->AddComponent<HealthBar>();
  bar->myIcon = engine::CreateUiObject("MyIcon", root->GetTransform())->AddComponent<engine::UiImage>();
  bar->opIcon = engine::CreateUiObject("OpIcon", root->GetTransform())->AddComponent<engine::UiImage>();
  GameObject* handler = GameObject::Create("OnHealth");
  handler->GetTransform()->SetParent(root->GetTransform(), false);
  handler->AddComponent<GameHealthChangeEventHandler>();
  handler->SetActive(false);
  if (withShow) root->AddComponent<ShowAnimation>()->showAnimType = ShowAnimation::ShowAnimType::FADE;
  return root;
}

class HudBarsTest : public GameplayTest {
 protected:
  HudBarsTest() {
    ui_ = controller_->gameUI.Get();
    hudBar_ = health_->GetGameObject();
    hudParent_ = hudBar_->GetTransform()->Parent();
    hudShow_ = hudBar_->GetComponent<ShowAnimation>();
    hudShow_->showAnimType = ShowAnimation::ShowAnimType::MOVE_FROM_TOP;
    health_->MAX_HEALTH = 40;
    health_->currentHealth = 12;
  }
  ~HudBarsTest() override {
    GameConfig::CUSTOM_HEALTH_BAR_ENABLE = 1;
    CustomObjectCacheManager::Instance()->healthBar.Reset();
  }

  void Run(engine::Routine routine) {
    while (routine.MoveNext()) Step();
  }

  GameUI* ui_ = nullptr;
  engine::Ref<GameObject> hudBar_;
  engine::Transform* hudParent_ = nullptr;
  ShowAnimation* hudShow_ = nullptr;
};

// A stage's bar, authored on it or selected, takes the HUD bar's place: its parent, anchors, scale, sibling
// place and HUD entry, the health it showed, and the rest of its show animation. It stays hidden until play
// begins, and its handlers join the stage's once.
TEST_F(HudBarsTest, AStagesHealthBarTakesTheHudBarsPlaceAndHealth) {
  struct Case {
    const char* name;
    bool authored;
    bool withShow;
  };
  for (const Case& c : {Case{"authored on the stage", true, true}, Case{"selected item", false, true},
                        Case{"selected item without a show animation", false, false}}) {
    SCOPED_TRACE(c.name);
    engine::Ref<GameObject> hud = controller_->healthBar->GetGameObject();
    const engine::Vector2 anchorMin = hud->GetComponent<engine::RectTransform>()->AnchorMin();
    const engine::Vector2 anchorMax = hud->GetComponent<engine::RectTransform>()->AnchorMax();
    const int sibling = hud->GetTransform()->GetSiblingIndex();
    const engine::Vector3 rest = hud->GetComponent<ShowAnimation>()->DefaultPosition();
    map_->healthBarCustom = nullptr;
    map_->listGameHealthChangeHandlers.clear();
    engine::Ref<GameObject> source;
    if (c.authored) {
      source = MakeHealthBar("StageBar", map_->GetTransform(), c.withShow);
      // Already listed: not added twice.
      map_->listGameHealthChangeHandlers.push_back(
          source->GetComponentInChildren<GameHealthChangeEventHandler>(true));
      map_->healthBarCustom = source;
    } else {
      engine::Templates::Register("healthbars/items/ember",
                                  [&c] { return MakeHealthBar("Ember", nullptr, c.withShow); });
      engine::PlayerPrefs::SetString(kHealthBarKey, "ember");
    }

    Run(controller_->LoadHealthBarCor(map_));

    HealthBar* taken = controller_->healthBar.Get();
    ASSERT_NE(taken, nullptr);
    GameObject* bar = taken->GetGameObject();
    EXPECT_FALSE(hud) << "the HUD's bar is gone at once";
    if (c.authored)
      EXPECT_EQ(bar, source.Get()) << "a placed bar is used itself";
    else
      EXPECT_NE(bar, engine::Templates::Load("healthbars/items/ember")) << "a copy of the template";
    EXPECT_EQ(bar->GetTransform()->Parent(), hudParent_);
    EXPECT_EQ(bar->GetTransform()->GetSiblingIndex(), sibling);
    auto* rect = bar->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->AnchorMin(), anchorMin);
    EXPECT_EQ(rect->AnchorMax(), anchorMax);
    EXPECT_FALSE(bar->ActiveSelf()) << "hidden until play begins";
    EXPECT_FLOAT_EQ(taken->currentHealth, 12);
    EXPECT_FLOAT_EQ(taken->MAX_HEALTH, 40);
    EXPECT_EQ(ui_->listStartGame[0].Get(), bar);
    if (const ShowAnimation* show = bar->GetComponent<ShowAnimation>()) {
      EXPECT_EQ(show->DefaultPosition(), rest);
      EXPECT_EQ(show->showAnimType, ShowAnimation::ShowAnimType::MOVE_FROM_TOP);
    } else {
      EXPECT_EQ(rect->AnchoredPosition3D(), rest);
    }
    ASSERT_EQ(map_->listGameHealthChangeHandlers.size(), 1u);
    EXPECT_EQ(map_->listGameHealthChangeHandlers[0]->GetTransform()->Parent(), bar->GetTransform());
    engine::PlayerPrefs::SetString(kHealthBarKey, "default-health-bar");
  }
}

// The HUD keeps its bar with nothing selected, with the switch off (even with one preloaded), with a
// selection that names nothing, and with a stage bar that is no health bar (logged).
TEST_F(HudBarsTest, TheHudKeepsItsHealthBarWhenNoStageBarCanBeHad) {
  GameObject* preloaded = MakeHealthBar("Preloaded", nullptr, false);
  CustomObjectCacheManager::Instance()->healthBar = preloaded;
  struct Case {
    const char* id;
    int featureSwitch;
  };
  for (const Case& c : {Case{"default-health-bar", 1}, Case{"ember", 0}, Case{"nothing", 1}}) {
    SCOPED_TRACE(c.id);
    if (std::string(c.id) == "nothing") CustomObjectCacheManager::Instance()->healthBar.Reset();
    engine::PlayerPrefs::SetString(kHealthBarKey, c.id);
    GameConfig::CUSTOM_HEALTH_BAR_ENABLE = c.featureSwitch;
    Run(controller_->LoadHealthBarCor(map_));
    EXPECT_EQ(controller_->healthBar.Get(), health_);
    EXPECT_EQ(map_->healthBarCustom.Get(), nullptr);
  }
  engine::LogCapture log;
  map_->healthBarCustom = GameObject::Create("NotABar");
  Run(controller_->LoadHealthBarCor(map_));
  EXPECT_EQ(controller_->healthBar.Get(), health_);
  EXPECT_EQ(ui_->listStartGame[0].Get(), hudBar_.Get());
  EXPECT_TRUE(log.Contains("has no HealthBar", engine::LogLevel::kError));
}

// A stage's time bar takes the HUD one's place hidden; the HUD's goes at the end of the frame and the
// controller keeps no time bar.
TEST_F(HudBarsTest, AStagesTimeBarTakesTheHudTimeBarsPlace) {
  engine::Ref<GameObject> hud = controller_->timeBar->GetGameObject();
  const int sibling = hud->GetTransform()->GetSiblingIndex();
  GameObject* own = engine::CreateUiObject("StageTimeBar", nullptr);
  own->AddComponent<MusicTimeBar>();
  map_->timeBarCustom = own;

  controller_->SetupTimeBar();
  GameObject* copy = ui_->listStartGame[1].Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, own);
  EXPECT_NE(copy, hud.Get());
  EXPECT_TRUE(copy->GetComponent<MusicTimeBar>());
  EXPECT_EQ(copy->GetTransform()->Parent(), hud->GetTransform()->Parent());
  EXPECT_EQ(copy->GetTransform()->GetSiblingIndex(), sibling);
  EXPECT_EQ(copy->GetComponent<engine::RectTransform>()->AnchorMin(),
            hud->GetComponent<engine::RectTransform>()->AnchorMin());
  EXPECT_EQ(copy->GetComponent<engine::RectTransform>()->AnchoredPosition3D(),
            hud->GetComponent<engine::RectTransform>()->AnchoredPosition3D());
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(controller_->timeBar.Get(), nullptr);
  EXPECT_TRUE(hud) << "destroyed at the end of the frame";
  Step();
  EXPECT_FALSE(hud);
}

// With a time-bar marker on the health bar, the time bar stands at the marker's offset from the health
// bar's rest, shown only once play has begun.
TEST_F(HudBarsTest, AHealthBarMarkerPlacesTheTimeBarAtItsOffset) {
  GameObject* marker = GameObject::Create("TimeBarHere");
  marker->GetTransform()->SetParent(hudBar_->GetTransform(), false);
  health_->timeBarTransformPosition = marker->GetTransform();
  health_->timeBarPosition = {0, -3, 0};
  GameObject* timeBar = controller_->timeBar->GetGameObject();
  for (bool started : {false, true}) {
    SCOPED_TRACE(started ? "started" : "not started");
    controller_->isGameStarted = started;
    controller_->SetupTimeBar();
    EXPECT_EQ(timeBar->ActiveSelf(), started);
    EXPECT_EQ(timeBar->GetTransform()->Position(), hudShow_->DefaultPosition() + engine::Vector3(0, -3, 0));
  }
  controller_->isGameStarted = false;
}

// The fills take the colours of the player and the opponent that sang last, at each redraw.
TEST_F(HudBarsTest, EachRedrawTintsTheFillsWithTheCharactersThatSangLast) {
  auto singer = [this](const char* name, engine::Color colour) {
    auto* character = GameObject::Create(name)->AddComponent<Character>();
    character->GetTransform()->SetParent(map_->GetTransform(), false);
    character->isCustomHealthBarColor = true;
    character->healthBarColor = colour;
    return character;
  };
  Character* mira = singer("Mira", {1, 0, 0.5f, 1});
  Character* orin = singer("Orin", {0, 0.5f, 1, 1});
  Character* vex = singer("Vex", {0.2f, 1, 0.2f, 1});
  map_->myPlayer = map_->currentMyPlayer = mira;
  map_->opPlayer = map_->currentOpPlayer = orin;
  health_->UpdateBar(0);
  EXPECT_EQ(health_->myHealthImage->GetColor(), mira->healthBarColor);
  EXPECT_EQ(health_->opHealthImage->GetColor(), orin->healthBarColor);
  map_->currentMyPlayer = vex;
  health_->UpdateBar(0);
  EXPECT_EQ(health_->myHealthImage->GetColor(), vex->healthBarColor);
}

// The health bar in play, the HUD's or the stage's own, shows as play begins and the song dies through it:
// the load ties it to the pre-game-over.
class HealthBarInPlayTest : public HudBarsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HealthBarInPlayTest, ShowsAsPlayBeginsAndLeadsToTheGameOver) {
  if (GetParam()) map_->healthBarCustom = MakeHealthBar("StageBar", map_->GetTransform(), false);
  StartSong(SectionChart({{1.5f, 0}}), 6);
  HealthBar* bar = controller_->healthBar.Get();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetGameObject()->Name() == "StageBar", GetParam());
  StepUntilMusicPlays();
  EXPECT_TRUE(bar->GetGameObject()->ActiveSelf()) << "shown as play begins";
  bar->Decrease(999);
  EXPECT_EQ(controller_->gameState, GameController::GameState::GAME_OVER);
}

INSTANTIATE_TEST_SUITE_P(HudOrStage, HealthBarInPlayTest, ::testing::Bool());

}  // namespace
}  // namespace tapline::testing
