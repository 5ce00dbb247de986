#include "game/menus/browse/options/select_mode.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/services/fake_ads.h"
#include "engine/services/services.h"
#include "game/ads/ads_manager.h"
#include "game/catalogue/level_controller.h"
#include "tests/game/catalogue/catalogue_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;

// A selector with its four labels under a level controller, and an ad service that always fills with no
// pause between screen-change interstitials, so every interstitial the selector asks for is shown and
// counted.
class SelectModeTest : public testing::CatalogueTest {
 protected:
  SelectModeTest() {
    engine::Services::Reset();
    ads_ = std::make_shared<engine::FakeAds>();
    engine::Services::SetAds(ads_);
    GameConfig::TIME_BETWEEN_TWO_ADS_VIDEO_2 = 0;  // put back by the fixture
    level_ = LevelWith({testing::FixtureSong("a", "w")});
    // A run a minute old, past the 5 s the rewarded clock holds interstitials back after start-up.
    engine::Time::State().realtimeSinceStartup = 60;
    // Started, and its interstitial loaded.
    const AdsManager* ads = AdsManager::Instance();
    for (int frame = 0; frame < 60 && !ads->IsInterstitialReady(); ++frame) Step();
    GameObject* root = GameObject::Create("SelectMode");
    root->SetActive(false);
    selector_ = root->AddComponent<SelectMode>();
    for (int i = 0; i < SelectMode::kModeCount; ++i) {
      GameObject* label = GameObject::Create("Label" + std::to_string(i));
      label->GetTransform()->SetParent(root->GetTransform());
      selector_->listDifficultMode.emplace_back(label);
    }
    selector_->onValueChanged = [this] { ++changes_; };
  }
  ~SelectModeTest() override {
    world_.reset();
    engine::Services::Reset();
  }

  int Shown() const {
    int shown = -1;
    for (size_t i = 0; i < selector_->listDifficultMode.size(); ++i)
      if (selector_->listDifficultMode[i]->ActiveSelf()) {
        if (shown >= 0) return -2;  // more than one
        shown = static_cast<int>(i);
      }
    return shown;
  }
  size_t Ads() const { return ads_->Shown().size(); }

  std::shared_ptr<engine::FakeAds> ads_;
  LevelController* level_ = nullptr;
  SelectMode* selector_ = nullptr;
  int changes_ = 0;
};

TEST_F(SelectModeTest, StepsWrapWriteTheSharedDifficultyShowOneLabelAndAskForAnAd) {
  struct Case {
    int from;
    void (*step)(SelectMode&);
    DifficultMode to;
  };
  const auto next = [](SelectMode& s) { s.NextMode(); };
  const auto previous = [](SelectMode& s) { s.PreviousMode(); };
  const auto click = [](SelectMode& s) { s.OnClickCurrentMode(); };
  const Case cases[] = {
      {0, next, DifficultMode::normal},     {3, next, DifficultMode::easy},
      {4, next, DifficultMode::easy},       {0, previous, DifficultMode::hell},
      {2, previous, DifficultMode::normal}, {3, click, DifficultMode::easy},
      {1, click, DifficultMode::hard},
  };
  selector_->GetGameObject()->SetActive(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    selector_->currentDifficultMode = static_cast<DifficultMode>(c.from);
    const int changesBefore = changes_;
    c.step(*selector_);
    EXPECT_EQ(selector_->currentDifficultMode, c.to);
    EXPECT_EQ(level_->gameDifficultMode, c.to);
    EXPECT_EQ(Shown(), static_cast<int>(c.to));
    EXPECT_EQ(changes_, changesBefore + 1);
    ASSERT_EQ(Ads(), 1u) << "an interstitial is asked for after each change";
    ads_->Shown()[0]->closed.Raise();
    Step(2);  // the closed ad goes and the next one loads
    ASSERT_EQ(Ads(), 0u);
  }
}

TEST_F(SelectModeTest, EnablingTakesTheSharedDifficultyCallsBackAndAsksForNoAd) {
  level_->gameDifficultMode = DifficultMode::hell;
  selector_->GetGameObject()->SetActive(true);
  EXPECT_EQ(selector_->currentDifficultMode, DifficultMode::hell);
  EXPECT_EQ(level_->gameDifficultMode, DifficultMode::hell);
  EXPECT_EQ(Shown(), 3);
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(Ads(), 0u);

  // A difficulty chosen elsewhere is the one shown at the next enabling.
  selector_->GetGameObject()->SetActive(false);
  level_->gameDifficultMode = DifficultMode::easy;
  selector_->GetGameObject()->SetActive(true);
  EXPECT_EQ(Shown(), 0);
}

TEST_F(SelectModeTest, WithoutAdsAStepAsksForNone) {
  selector_->canShowAds = false;
  selector_->GetGameObject()->SetActive(true);
  selector_->NextMode();
  selector_->PreviousMode();
  EXPECT_EQ(Ads(), 0u);
  EXPECT_EQ(level_->gameDifficultMode, DifficultMode::normal);
}

}  // namespace
}  // namespace tapline
