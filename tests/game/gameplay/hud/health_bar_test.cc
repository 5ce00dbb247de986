/*
 * Drives a HealthBar wired to UI parts and a counting controller, and checks its health
 * arithmetic, its drawing and its notifications. The fixture builds the scene, runs one step,
 * resets the bar to 15 of 30 and zeroes the report count, so each test begins from that state. The
 * health value and its text change at once, while the fill and the slider are tweened; tests that
 * read those two let time pass first, through DrawAt or Seconds.
 */
#include "game/gameplay/hud/health_bar.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "tests/game/gameplay/hud/hud_test_support.h"

namespace tapline {
namespace {

using engine::GameObject;

// Counts the bar's reports.
class CountingController : public GameController {
 public:
  int reports = 0;
  // Replaces the base handler without calling it, so a notification does nothing here except
  // count.
  void OnUpdateHealthBar() override { ++reports; }
};

class HealthBarTest : public testing::HudTest {
 protected:
  HealthBarTest() {
    controller_ = GameObject::Create("GameController")->AddComponent<CountingController>();
    map_ = GameObject::Create("Stage")->AddComponent<MapData>();
    controller_->mapData = map_;
    // Mira takes digits 0 to 2 and Orin 3 to 5, so a sprite found on an icon tells both whose it
    // is and which look it shows.
    map_->myPlayer = Singer("Mira", 0);
    map_->opPlayer = Singer("Orin", 3);
    GameObject* root = engine::CreateUiObject("HealthBar");
    bar_ = root->AddComponent<HealthBar>();
    bar_->fillImage = engine::CreateUiObject("Fill", root->GetTransform())->AddComponent<engine::UiImage>();
    bar_->iconSlider = engine::CreateUiObject("Slider", root->GetTransform())->AddComponent<engine::Slider>();
    bar_->myIcon = engine::CreateUiObject("MyIcon", root->GetTransform())->AddComponent<engine::UiImage>();
    bar_->opIcon = engine::CreateUiObject("OpIcon", root->GetTransform())->AddComponent<engine::UiImage>();
    bar_->txtHealth = engine::CreateUiObject("Health", root->GetTransform())->AddComponent<engine::UiText>();
    bar_->onDie.AddListener([this] { ++deaths_; });
    Step();  // Start: the ratio from the configuration
    bar_->Reset(map_, 0);
    // The Reset above reports too; zeroing afterwards lets tests state exact counts for their own
    // calls.
    controller_->reports = 0;
  }
  // The boost flag is static and outlives the fixture; left on, it would double the maximum in the
  // next test's Reset.
  ~HealthBarTest() override { BoostItemState::ResetAll(); }

  // A character whose normal, full and dying icons are digit sprites `first`, +1 and +2.
  Character* Singer(const char* name, int first) {
    auto* singer = GameObject::Create(name)->AddComponent<Character>();
    singer->icon = Digits()[static_cast<size_t>(first)];
    singer->iconFull = Digits()[static_cast<size_t>(first + 1)];
    singer->iconDie = Digits()[static_cast<size_t>(first + 2)];
    return singer;
  }
  engine::Sprite* Digit(int digit) { return Digits()[static_cast<size_t>(digit)].Get(); }
  // Draws at `health` of the current maximum and lets the tweens end.
  void DrawAt(float health) {
    bar_->SetPlayerHealth(health);
    // One frame beyond the tween's length, so the end values are reached and not just approached.
    Seconds(HealthBar::kTweenSeconds + kFrame);
  }

  CountingController* controller_ = nullptr;
  MapData* map_ = nullptr;
  HealthBar* bar_ = nullptr;
  int deaths_ = 0;
};

TEST_F(HealthBarTest, DecreasesKeepToTheFloorAndDieAtZeroOrBelow) {
  struct Row {
    float from, amount;
    int floor;
    float to;
    bool dies;
  };
  // The effective floor is the smaller of the given floor and the current health cut to a whole
  // number. From 3.7 with floor 5 it is therefore 3: losing 10 stops at 3, while losing 0.5 gives
  // 3.2. A negative floor lets health go below zero, and a negative amount heals up to the
  // maximum, so 25 + 10 ends at 30.
  const Row rows[] = {
      {20, 100, 5, 5, false},  {3.7f, 10, 5, 3, false}, {3.7f, 0.5f, 5, 3.2f, false},
      {20, 50, -1, -1, true},  {20, 20, 0, 0, true},    {20, 19.5f, 0, 0.5f, false},
      {25, -10, 0, 30, false},
  };
  for (const Row& row : rows) {
    bar_->SetPlayerHealth(row.from);
    // The listener's count adds up across rows, so it starts again before each Decrease.
    deaths_ = 0;
    bar_->Decrease(row.amount, row.floor);
    EXPECT_FLOAT_EQ(bar_->currentHealth, row.to) << row.from << " - " << row.amount << " floor " << row.floor;
    EXPECT_EQ(deaths_, row.dies ? 1 : 0) << row.from << " - " << row.amount;
  }
  bar_->SetPlayerHealth(5);
  bar_->Decrease(8);
  EXPECT_FLOAT_EQ(bar_->currentHealth, 0) << "without a floor health stops at 0";
}

TEST_F(HealthBarTest, ADecreaseThatKillsLeavesTheDrawingAsItWasButReports) {
  DrawAt(10);
  // Removes tweens left over from DrawAt, so that a count of 0 below proves the fatal Decrease
  // started none.
  engine::Tweens::KillAll();
  bar_->Decrease(10);
  EXPECT_EQ(deaths_, 1);
  EXPECT_EQ(bar_->txtHealth->Text(), "10");
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
  // One report from the SetPlayerHealth inside DrawAt and one from the Decrease.
  EXPECT_EQ(controller_->reports, 2);
}

TEST_F(HealthBarTest, SettingAndIncreasingNeverDie) {
  bar_->SetPlayerHealth(0);
  bar_->Increase(-5);
  EXPECT_FLOAT_EQ(bar_->currentHealth, 0);
  EXPECT_EQ(deaths_, 0);
  for (int hit = 0; hit < 40; ++hit) bar_->Increase(1);
  EXPECT_FLOAT_EQ(bar_->currentHealth, 30);
  // 1 set + 1 negative increase + 40 hits: calls that are clamped at 0 or at 30 and change nothing
  // still report.
  EXPECT_EQ(controller_->reports, 42);
}

TEST_F(HealthBarTest, ResetTakesTheDifficultyThenTheStageThenTheDefaultTimesTheBoost) {
  struct Row {
    float difficulty;
    int stage;
    bool boost;
    float maximum;
  };
  // The first positive value of difficulty, stage and the default 30 wins, so 40 beats 50. The
  // boost doubles what was chosen, 50 becoming 100, and the bar then starts half full.
  for (const Row& row : {Row{0, 0, false, 30}, Row{0, 0, true, 60}, Row{40, 50, false, 40},
                         Row{0, 50, false, 50}, Row{0, 50, true, 100}}) {
    BoostItemState::isHealthActive = row.boost;
    map_->maxHealth = row.stage;
    bar_->Reset(map_, row.difficulty);
    EXPECT_FLOAT_EQ(bar_->MAX_HEALTH, row.maximum) << row.difficulty << " " << row.stage << " " << row.boost;
    EXPECT_FLOAT_EQ(bar_->currentHealth, row.maximum / 2);
  }
  EXPECT_EQ(controller_->reports, 5);
}

TEST_F(HealthBarTest, RefillAddsTheTruncatedPercentInHits) {
  struct Row {
    float maximum, ratio, gain;
  };
  // The percentage is truncated before the ratio multiplies it: 10% of 25 is 2.5, cut to 2, and at
  // ratio 3 gives 6, where truncating last would give 7. The third row also shows that a new ratio
  // replaces the old one instead of multiplying it.
  for (const Row& row : {Row{30, 1, 3}, Row{30, 2, 6}, Row{25, 1, 2}, Row{25, 3, 6}}) {
    bar_->SetMaxHealth(row.maximum);
    bar_->SetPlayerHealth(5);
    bar_->ChangeHealthIncreaseRatio(row.ratio);
    bar_->RefillHealth(10);
    EXPECT_FLOAT_EQ(bar_->currentHealth, 5 + row.gain) << row.maximum << " at " << row.ratio;
  }
  bar_->ResetHealthIncreaseRatio();
  EXPECT_FLOAT_EQ(bar_->healthIncreaseRatio, 1);
}

TEST_F(HealthBarTest, TheFillShowsTheLostShareTheSliderTheRestAndTheNumberTheWholeHealth) {
  // At 14.9 of 30 the fill is 15.1 / 30, about 0.503, and the slider about 0.497. The text drops
  // the fraction and does not round up to 15.
  DrawAt(14.9f);
  EXPECT_NEAR(bar_->fillImage->FillAmount(), (30 - 14.9f) / 30, 1e-4f);
  EXPECT_NEAR(bar_->iconSlider->Value(), 14.9f / 30, 1e-4f);
  EXPECT_EQ(bar_->txtHealth->Text(), "14");
  bar_->SetPlayerHealth(30);
  Seconds(HealthBar::kTweenSeconds / 2);
  EXPECT_GT(bar_->iconSlider->Value(), 14.9f / 30);
  EXPECT_LT(bar_->iconSlider->Value(), 1) << "moves over half a second";
  Seconds(HealthBar::kTweenSeconds / 2 + kFrame);
  EXPECT_FLOAT_EQ(bar_->iconSlider->Value(), 1);
  EXPECT_FLOAT_EQ(bar_->fillImage->FillAmount(), 0);
}

TEST_F(HealthBarTest, IconsSwitchAtAQuarterAndThreeQuartersInclusive) {
  struct Row {
    float health;
    int mine, theirs;
  };
  // Mira: 0 normal, 1 full, 2 dying; Orin: 3 normal, 4 full, 5 dying.
  for (const Row& row :
       {Row{7.5f, 2, 4}, Row{7.6f, 0, 3}, Row{22.4f, 0, 3}, Row{22.5f, 1, 5}, Row{0, 2, 4}}) {
    DrawAt(row.health);
    EXPECT_EQ(bar_->myIcon->GetSprite(), Digit(row.mine)) << row.health;
    EXPECT_EQ(bar_->opIcon->GetSprite(), Digit(row.theirs)) << row.health;
  }
  // The last row left digit 2 on the icon, so finding it again at health 1 means the null sprite
  // was not assigned.
  map_->myPlayer->iconDie = nullptr;
  DrawAt(1);
  EXPECT_EQ(bar_->myIcon->GetSprite(), Digit(2)) << "a missing look leaves the icon as it was";
}

// A mid-song change of opponent: the bar shows the look of the one that sings now, and a reset prepares
// the current companion's icons as well.
TEST_F(HealthBarTest, TheIconsFollowTheCharactersThatSangLast) {
  // opPlayer still holds Orin, whose looks here would be digits 3 and 4, so 5 and 6 can only come
  // from currentOpPlayer.
  map_->currentOpPlayer = Singer("Vesk", 5);
  DrawAt(15);
  EXPECT_EQ(bar_->opIcon->GetSprite(), Digit(5));
  DrawAt(0);
  EXPECT_EQ(bar_->opIcon->GetSprite(), Digit(6)) << "Vesk's full look";
}

TEST_F(HealthBarTest, AnIconAnimatorTakesTheLooksFrameList) {
  auto* animate = bar_->myIcon->GetGameObject()->AddComponent<ImageAnimate>();
  bar_->myIconAnimate = animate;
  map_->myPlayer->iconFullAnimated = {Digit(7), Digit(8)};
  // Health 1 selects the dying look; its empty list must leave the full look's two frames running.
  map_->myPlayer->iconDieAnimated.clear();
  DrawAt(30);
  EXPECT_EQ(animate->CurrentSprites(), (ImageAnimate::SpriteList{Digit(7), Digit(8)}));
  DrawAt(1);
  EXPECT_EQ(animate->CurrentSprites(), (ImageAnimate::SpriteList{Digit(7), Digit(8)})) << "an empty list";
}

TEST_F(HealthBarTest, MaximumChangesAndCopiesDrawWithoutReporting) {
  bar_->SetPlayerHealth(20);
  controller_->reports = 0;
  // Lowering the maximum below the current health pulls the health down with it, from 20 to 10.
  bar_->SetMaxHealth(10);
  EXPECT_FLOAT_EQ(bar_->currentHealth, 10);
  for (float ignored : {0.0f, -5.0f}) {
    bar_->SetMaxHealth(ignored);
    EXPECT_FLOAT_EQ(bar_->MAX_HEALTH, 10) << ignored;
  }
  auto* other = engine::CreateUiObject("Custom")->AddComponent<HealthBar>();
  // Only the text is wired on this bar, so Copy also has to cope with absent images, slider and
  // icons.
  other->txtHealth = engine::CreateUiObject("Health")->AddComponent<engine::UiText>();
  other->Copy(*bar_);
  EXPECT_FLOAT_EQ(other->currentHealth, 10);
  EXPECT_FLOAT_EQ(other->MAX_HEALTH, 10);
  EXPECT_EQ(other->txtHealth->Text(), "10");
  EXPECT_EQ(controller_->reports, 0);
  bar_->RefillFull();
  EXPECT_EQ(controller_->reports, 1);
}

TEST_F(HealthBarTest, APreviewShowsTheDefaultMaximumHalfFull) {
  bar_->SetMaxHealth(80);
  // Starts the fill away from its target, so reaching 0.5 shows that Init really moved it.
  bar_->fillImage->SetFillAmount(1);
  bar_->Init();
  EXPECT_FLOAT_EQ(bar_->MAX_HEALTH, 30);
  EXPECT_FLOAT_EQ(bar_->currentHealth, 15);
  EXPECT_EQ(bar_->txtHealth->Text(), "15");
  Seconds(HealthBar::kTweenSeconds + kFrame);
  EXPECT_FLOAT_EQ(bar_->fillImage->FillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(bar_->iconSlider->Value(), 0.5f);
}

}  // namespace
}  // namespace tapline
