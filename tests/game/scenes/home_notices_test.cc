// Home's rate-the-app question and community link, as a player meets them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/services.h"
#include "game/core/game_config.h"
#include "game/core/settings_store.h"
#include "game/menus/home/home_controller.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/dialogs/rate_popup.h"
#include "tests/game/scenes/menu_tap_fixture.h"

namespace tapline::testing {
namespace {

// Runs Home in a fresh world for each start and taps through its rating question and community
// link, with opened links recorded instead of launched. A start is fixed by two inputs, the number
// of earlier starts and the random seed, so a seed that once brought up the question can be
// replayed. Saved preferences are not cleared between these starts, which lets an answer given in
// one be checked in the next.
class HomeNoticesTest : public MenuTapTest {
 protected:
  HomeNoticesTest() {
    // Keeps the last argument of the command, the link itself, and reports success without
    // starting anything.
    auto urls = std::make_shared<engine::UrlOpener>([this](const std::vector<std::string>& argv) {
      opened_.push_back(argv.back());
      return engine::OkStatus();
    });
    urls->SetAllowedHosts({"chat.tapline.example", "store.tapline.example"});
    engine::Services::SetUrls(urls);
  }

  // Home opened as the first of a start, with the game started `starts` times before; the shared
  // generator from `seed`.
  RatePopup* OpenHome(int starts, uint32_t seed) {
    // The old world goes before the new one is built, so two never exist together. Popup pointers
    // from an earlier call must not be used after this.
    world_.reset();
    world_ = std::make_unique<engine::World>();
    RegisterGameContent();
    OpenHomeOfStart(starts, seed);
    return engine::FindObjectOfType<HomeController>()->ratePopup.Get();
  }
  static bool Shown(const RatePopup& rate) {
    return rate.isShow() && engine::testing::Reachable(rate.btnYes->GetGameObject());
  }

  // Not emptied by a new start, so comparing the whole list also proves that no extra link was
  // opened.
  std::vector<std::string> opened_;
};

TEST_F(HomeNoticesTest, AReturningPlayerIsSometimesAskedAndTheAnswersLeadToTheStorePage) {
  // The question comes one start in three at most; a new player is never asked.
  int asked = 0;
  uint32_t seed = 0;
  for (uint32_t s = 0; s < 30; ++s) {
    RatePopup* fresh = OpenHome(1, s);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isShow()) << "asked on the second start, seed " << s;
    RatePopup* rate = OpenHome(HomeController::kStartsBeforeRateQuestion - 1, s);
    if (Shown(*rate)) {
      ++asked;
      // Keeps the last seed that asked, for replay below. At one in three, 30 seeds give about 10
      // questions, well inside the accepted 4 to 19.
      seed = s;
    }
  }
  EXPECT_GT(asked, 3);
  EXPECT_LT(asked, 20);

  ConfigOverride<int> languages(GameConfig::SETTING_LANGUAGE_ENABLE, 1);
  SettingsStore::SetCurrentLanguage(3);  // French
  RatePopup* rate = OpenHome(HomeController::kStartsBeforeRateQuestion - 1, seed);
  ASSERT_TRUE(Shown(*rate));
  EXPECT_EQ(rate->status->Text(), "Le jeu vous plaît-il, ou aimeriez-vous plus de chansons ?");
  EXPECT_FALSE(Reachable("BtnStart")) << "the question is answered first";
  ASSERT_TRUE(Tap(rate->btnYes->GetGameObject()));
  Step(20);
  ASSERT_TRUE(Shown(*rate));
  EXPECT_EQ(rate->status->Text(), "Laisseriez-vous un avis sur la page de l'application dans la boutique ?");
  ASSERT_TRUE(Tap(rate->btnYes->GetGameObject()));
  Step();
  // Exactly one entry: the first Yes only moved on to the second question.
  EXPECT_EQ(opened_, std::vector<std::string>{GameConfig::GAME_URL()});
  EXPECT_EQ(engine::PlayerPrefs::GetInt(RatePopup::kRatedKey, 0), 1);
  EXPECT_TRUE(Reachable("BtnStart")) << "the question has gone";

  // Same start count and seed as the run that asked, so the saved rating is what silences it.
  RatePopup* again = OpenHome(HomeController::kStartsBeforeRateQuestion - 1, seed);
  EXPECT_FALSE(again->isShow()) << "never again once rated";
}

TEST_F(HomeNoticesTest, TheCommunityLinkIsThereOnlyWithServerFeatures) {
  OpenHome(1, 0);
  EXPECT_EQ(engine::GameObject::Find("BtnCommunity"), nullptr);
  // Set before Home is opened again, since the first Home was built without the button.
  ConfigOverride<int> server(GameConfig::IS_CALL_API_REQUEST, 1);
  OpenHome(1, 0);
  ASSERT_TRUE(Tap("BtnCommunity"));
  EXPECT_EQ(opened_, std::vector<std::string>{GameConfig::DISCORD_URL});
}

}  // namespace
}  // namespace tapline::testing
