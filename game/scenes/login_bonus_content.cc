#include "game/scenes/login_bonus_content.h"

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/data/data_assets.h"
#include "engine/ui/layout_group.h"
#include "game/menus/home/login_bonus_controller.h"
#include "game/menus/home/login_bonus_item.h"
#include "game/menus/home/login_bonus_popup.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

using engine::RectTransform;
using engine::Transform;

constexpr engine::Color kBoxColor{0.2f, 0.17f, 0.36f, 1};

// One day: the tinted tile, its label over the reward icon, and the claimed mark over both.
LoginBonusItem* MakeDayCell(Transform* parent) {
  RectTransform* root = MakeRect("LoginBonusItem", parent, {0, 0}, {0, 0});
  root->SetSizeDelta({84, 132});
  auto* cell = root->GetGameObject()->AddComponent<LoginBonusItem>();
  cell->iconDay = MakeMenuImage(MakeRect("IconDay", root->GetTransform(), {0, 0}, {1, 1}), "day cell");
  if (engine::UiImage* tile = cell->iconDay.Get()) tile->SetPreserveAspect(false);
  // The day over the reward's icon over its amount, in dark bold on the light tile, clear of its rounded
  // ends also where seven cells share a narrow screen.
  const auto tileText = [&](const std::string& name, engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
    engine::UiText* label = MakeLabel(MakeRect(name, root->GetTransform(), anchorMin, anchorMax), "", 22);
    label->SetColor({0.08f, 0.06f, 0.16f, 1});
    label->SetBold(true);
    FitToBox(label, 22);
    return label;
  };
  engine::UiText* label = tileText("TxtDay", {0.12f, 0.7f}, {0.88f, 0.94f});
  cell->txtDay = label;
  cell->textUI = label;
  cell->iconReward =
      MakeMenuImage(MakeRect("IconReward", root->GetTransform(), {0.16f, 0.24f}, {0.84f, 0.68f}), "gift");
  cell->txtAmount = tileText("TxtAmount", {0.06f, 0.04f}, {0.94f, 0.24f});
  engine::UiImage* mark = MakeMenuImage(
      MakeRect("IconRewardClaimed", root->GetTransform(), {0.3f, 0.02f}, {1.02f, 0.5f}), "claimed");
  cell->iconRewardClaimed = mark->GetGameObject();
  root->GetGameObject()->SetActive(false);
  return cell;
}

LoginBonusPopup* ComposePopup(Transform* canvas) {
  RectTransform* shade = MakePanel("LoginBonusPopup", canvas, {0, 0}, {1, 1}, kShadeColor, true);
  auto* popup = shade->GetGameObject()->AddComponent<LoginBonusPopup>();
  RectTransform* box = MakeMenuPanel("Box", shade->GetTransform(), {0.04f, 0.3f}, {0.96f, 0.72f}, kBoxColor);
  Transform* inside = box->GetTransform();
  MakeMenuImage(MakeRect("Calendar", inside, {0.04f, 0.8f}, {0.18f, 0.97f}), "calendar");
  engine::UiText* title =
      MakeLabel(MakeRect("Title", inside, {0.2f, 0.82f}, {0.74f, 0.96f}), "Daily Bonus", 44);
  title->SetColor(kAccentColor);
  title->SetBold(true);
  // Some languages' name of the bonus is longer than the room beside the calendar.
  FitToBox(title, 44);
  FitToBox(title, 44);
  engine::Button* close = MakeButton("BtnClose", inside, {0.76f, 0.84f}, {0.97f, 0.97f}, "Close");
  Bind(close, popup, "Hide");
  engine::RectTransform* closeLabel = engine::RectTransform::Of(*LabelOf(close)->GetGameObject());
  closeLabel->SetAnchorMin({0.08f, 0.1f});
  closeLabel->SetAnchorMax({0.92f, 0.9f});
  FitToBox(LabelOf(close), 40);
  // The longest translations of "Close" still read at a third of the size.
  LabelOf(close)->SetMinSize(14);
  popup->loginDayTxt = MakeLabel(MakeRect("LoginDayTxt", inside, {0.05f, 0.7f}, {0.95f, 0.8f}), "", 30);
  FitToBox(popup->loginDayTxt.Get(), 30);
  popup->textUI = popup->loginDayTxt;

  RectTransform* row = MakeRect("Days", inside, {0.03f, 0.28f}, {0.97f, 0.68f});
  auto* layout = row->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  layout->SetSpacing(6);
  layout->SetChildControlWidth(true);
  layout->SetChildControlHeight(true);
  popup->container = row->GetGameObject();
  // The template stays outside the row, so the row holds only the built cells.
  popup->itemPrefab = MakeDayCell(inside);

  engine::Button* claim = MakeButton("BtnClaim", inside, {0.28f, 0.05f}, {0.72f, 0.22f}, "Claim");
  Bind(claim, popup, "Claim");
  popup->btnClaim = claim->GetGameObject();
  shade->GetGameObject()->SetActive(false);
  return popup;
}

}  // namespace

LoginBonusController* ComposeLoginBonus(Transform* canvas) {
  LoginBonusPopup* popup = ComposePopup(canvas);
  auto* controller = engine::GameObject::Create("LoginBonusController")->AddComponent<LoginBonusController>();
  controller->loginBonusCollection =
      engine::DataAssets::Load<LoginBonusCollection>(kLoginBonusCollectionPath);
  controller->loginBonusPopup = popup;
  return controller;
}

void RegisterLoginBonusContent() {
  engine::DataAssets::RegisterType<LoginBonusMaster>();
  engine::DataAssets::RegisterType<LoginBonusCollection>();
  engine::ComponentType::Of<LoginBonusController>();
  engine::ComponentType::Of<LoginBonusPopup>();
  engine::ComponentType::Of<LoginBonusItem>();
}

}  // namespace tapline
