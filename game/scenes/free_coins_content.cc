/*
 * Builds the coin offer in two steps that share one PlayerInfo: ComposeFreeCoinsRow makes it with
 * its button, then ComposeFreeCoinsPanel hangs the ads and the panel on it. Both ways to an ad
 * carry the same claim name and argument, and both end in the row's UpdateInfo, so the coin count
 * is refreshed whichever one ran.
 */
#include "game/scenes/free_coins_content.h"

#include "engine/core/game_object.h"
#include "engine/core/persistent_call.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_config.h"
#include "game/progression/ad_claims.h"
#include "game/ranking/player_info.h"
#include "game/rewards/ads/ads_ui.h"
#include "game/rewards/ads/reward_full_auto_show.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/ui/counters/time_count_down.h"

namespace tapline {
namespace {

using engine::Transform;

// Runs `operation` of `target` when `list` runs.
void Call(engine::EventList<>& list, engine::Object* target, const char* operation,
          engine::Argument argument = {}) {
  // The operation is a method name in a string, so the names passed here must follow the methods
  // of the target when those are renamed.
  list.AddPersistentListener({engine::Ref<engine::Object>(target), operation, std::move(argument)});
}

RewardFullAutoShow* ComposePanel(Transform* top, const RewardClaim& reward) {
  engine::RectTransform* shade = MakePanel("FreeCoinsPanel", top, {0, 0}, {1, 1}, kShadeColor, true);
  // A wide screen is short: the box takes more of its height and less of its width.
  const bool wide = engine::Screen::IsWide();
  // The tall box takes 0.84 of the width and 0.34 of the height, the wide one 0.46 and 0.6. The
  // children below are placed in fractions of the box, so they serve both shapes.
  Transform* box =
      MakeMenuPanel("Box", shade->GetTransform(),
                    wide ? engine::Vector2{0.27f, 0.2f} : engine::Vector2{0.08f, 0.33f},
                    wide ? engine::Vector2{0.73f, 0.8f} : engine::Vector2{0.92f, 0.67f}, kCellColor)
          ->GetTransform();
  MakeLabel(MakeRect("Title", box, {0.05f, 0.78f}, {0.95f, 0.95f}), "Get More Coins", 44)->SetBold(true);
  FitToBox(MakeLabel(MakeRect("Message", box, {0.05f, 0.62f}, {0.95f, 0.76f}), "The ad starts in", 32), 32);
  engine::UiText* count = MakeLabel(MakeRect("CountDown", box, {0.3f, 0.32f}, {0.7f, 0.6f}), "", 80);
  count->SetBold(true);
  count->SetColor(kAccentColor);
  auto* panel = shade->GetGameObject()->AddComponent<RewardFullAutoShow>();
  // The countdown component sits on the label's own object, and the panel keeps a reference to it.
  panel->txtCountDown = count->GetGameObject()->AddComponent<TimeCountDown>();
  panel->rewardKind = reward.name;
  panel->rewardArgument = reward.argument;
  // Ends at 0.47 of the box to leave the right half, from 0.53, to the "Watch now" button that
  // ComposeFreeCoinsPanel adds later.
  engine::Button* noThanks = MakeButton("BtnNoThanks", box, {0.05f, 0.07f}, {0.47f, 0.27f}, "No thanks");
  FitToBox(LabelOf(noThanks), 32);
  Bind(noThanks, panel, "Skip");
  MarkBackButton(noThanks);
  // Starts closed; the row's button opens it through SetActive.
  shade->GetGameObject()->SetActive(false);
  return panel;
}

}  // namespace

PlayerInfo* ComposeFreeCoinsRow(Transform* top, engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
  Transform* row = MakeRect("FreeCoins", top, anchorMin, anchorMax)->GetTransform();
  MakeMenuImage(MakeRect("CoinIcon", row, {0, 0.15f}, {0.12f, 0.85f}), "coin");
  auto* coins = row->GetGameObject()->AddComponent<PlayerInfo>();
  coins->coinText = MakeLeftLabel(MakeRect("CoinText", row, {0.14f, 0}, {0.36f, 1}), "", 34);
  engine::Button* more = MakeButton("BtnFreeCoins", row, {0.38f, 0}, {1, 1}, "Get More Coins");
  FitToBox(LabelOf(more), 30);
  // ComposeFreeCoinsPanel reads this field to find the button that opens the panel, so it has to
  // be set before that call.
  coins->getMoreCoinButton = more->GetGameObject();
  return coins;
}

// Needs a row from ComposeFreeCoinsRow, since it uses the row's object for the ad component and
// the row's button for opening the panel.
void ComposeFreeCoinsPanel(Transform* top, PlayerInfo& row) {
  const RewardClaim reward = AdClaims::CoinsOfTheDay(GameConfig::NUM_COIN_GET_MORE_BY_ADS);
  auto* watchNow = row.GetGameObject()->AddComponent<AdsUI>();
  watchNow->rewardKind = reward.name;
  watchNow->rewardArgument = reward.argument;
  Call(watchNow->onRewardAds, &row, "UpdateInfo");

  RewardFullAutoShow* panel = ComposePanel(top, reward);
  Call(panel->onAutoRun, &row, "UpdateInfo");
  // The listener targets the panel's game object, not its component, because SetActive belongs to
  // the object.
  row.getMoreCoinButton->GetComponent<engine::Button>()->onClick.AddPersistentListener(
      {engine::Ref<engine::Object>(panel->GetGameObject()), "SetActive", engine::Argument(true)});
  // Looked up by the name that ComposePanel gives the box; the two strings must stay the same.
  Transform* box = panel->GetTransform()->Find("Box");
  engine::Button* now = MakeButton("BtnWatchNow", box, {0.53f, 0.07f}, {0.95f, 0.27f}, "Watch now");
  FitToBox(LabelOf(now), 32);
  // The panel closes first, so its countdown shows no second ad.
  Bind(now, panel, "Skip");
  Bind(now, watchNow, "ShowRewardAds", engine::Argument(false));
}

}  // namespace tapline
