/*
 * Builds a popup once as a tree of objects and returns its component with the whole tree switched
 * off. The component sits on the full-screen shade, so switching that one object shows or hides
 * everything. Texts and icons that change later are handed over through the component's fields,
 * while taps travel the other way, through handlers bound by method name.
 */
#include "game/scenes/buy_item_store_popup_content.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/rewards/boosts/buy_item_store_popup.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

// A side's picture and effect text, at the top of its half.
void MakeItemFace(engine::Transform* side, engine::Ref<engine::UiImage>& icon,
                  engine::Ref<engine::UiText>& info) {
  // Both halves share this helper, which writes into the caller's fields. The picture is only a
  // starting one and the text starts empty.
  icon = MakeMenuImage(MakeRect("Icon", side, {0.2f, 0.6f}, {0.8f, 0.96f}), "boost health");
  info = MakeLabel(MakeRect("Info", side, {0, 0.48f}, {1, 0.6f}), "", 26);
  FitToBox(info.Get(), 26);
}

}  // namespace

BuyItemStorePopup* ComposeBuyItemStorePopup(engine::Transform* screen) {
  engine::RectTransform* shade = MakePanel("BuyItemStorePopup", screen, {0, 0}, {1, 1}, kShadeColor, true);
  auto* popup = shade->GetGameObject()->AddComponent<BuyItemStorePopup>();
  engine::Transform* box =
      MakeMenuPanel("Box", shade->GetTransform(), {0.05f, 0.3f}, {0.95f, 0.7f}, kPopupBoxColor)
          ->GetTransform();
  engine::UiText* title = MakeLabel(MakeRect("Title", box, {0.12f, 0.86f}, {0.84f, 0.97f}), "ITEM STORE", 36);
  title->SetBold(true);
  FitToBox(title, 36);
  engine::Button* close = MakeButton("BtnClose", box, {0.86f, 0.87f}, {0.97f, 0.97f}, "x");
  FitToBox(LabelOf(close), 40);
  MarkBackButton(close);
  // Close switches the shade off and destroys nothing, so the same popup can be shown again.
  close->onClick.AddPersistentListener(
      {engine::Ref<engine::Object>(shade->GetGameObject()), "SetActive", engine::Argument(false)});

  engine::Transform* coins = MakeRect("CoinOffer", box, {0.03f, 0.04f}, {0.49f, 0.84f})->GetTransform();
  MakeItemFace(coins, popup->itemIconLeft, popup->itemTextLeft);
  // The handler names are plain strings and must match the component's spelling, including the
  // capital C in "OnInCrease".
  Bind(MakeButton("BtnDecrease", coins, {0.02f, 0.26f}, {0.28f, 0.44f}, "-"), popup, "OnDecrease");
  popup->numItemTextLeft = MakeLabel(MakeRect("Quantity", coins, {0.28f, 0.26f}, {0.72f, 0.44f}), "x1", 30);
  Bind(MakeButton("BtnIncrease", coins, {0.72f, 0.26f}, {0.98f, 0.44f}, "+"), popup, "OnInCrease");
  engine::Button* buy = MakeButton("BtnBuyByCoin", coins, {0.06f, 0.02f}, {0.94f, 0.22f}, "");
  MakeMenuImage(MakeRect("Coin", buy->GetTransform(), {0.08f, 0.15f}, {0.34f, 0.85f}), "coin");
  popup->numCoinItemTextLeft =
      MakeLabel(MakeRect("Price", buy->GetTransform(), {0.34f, 0}, {0.95f, 1}), "", 30);
  Bind(buy, popup, "OnBuyByCoin");

  engine::Transform* ads = MakeRect("AdOffer", box, {0.51f, 0.04f}, {0.97f, 0.84f})->GetTransform();
  MakeItemFace(ads, popup->itemIconRight, popup->itemTextRight);
  // No field keeps this label, so the ad side stays at one item, unlike numItemTextLeft.
  MakeLabel(MakeRect("Quantity", ads, {0.28f, 0.26f}, {0.72f, 0.44f}), "x1", 30);
  engine::Button* watch = MakeButton("BtnBuyByAds", ads, {0.06f, 0.02f}, {0.94f, 0.22f}, "");
  MakeMenuImage(MakeRect("Play", watch->GetTransform(), {0.08f, 0.15f}, {0.34f, 0.85f}), "play");
  MakeLabel(MakeRect("Caption", watch->GetTransform(), {0.34f, 0}, {0.95f, 1}), "FREE", 30);
  Bind(watch, popup, "OnBuyByAds");
  shade->GetGameObject()->SetActive(false);
  return popup;
}

}  // namespace tapline
