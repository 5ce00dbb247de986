#include "game/scenes/item_panel_content.h"

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"
#include "game/menus/browse/freeplay/boost_item_ui.h"
#include "game/rewards/boosts/boost_item.h"
#include "game/rewards/boosts/buy_item_store_popup.h"
#include "game/scenes/buy_item_store_popup_content.h"
#include "game/scenes/free_play_layout.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

constexpr int kLabelSize = 18;
constexpr engine::Color kCountColor{1.0f, 0.85f, 0.3f, 1};
// The speed slider's range: up to the boost's top speed.
constexpr float kSlowestSpeed = 1, kFastestSpeed = 3;

void MakeListButton(const char* name, engine::Transform* row, engine::Vector2 anchorMin,
                    engine::Vector2 anchorMax, const char* label, BoostItemUI* panel, const char* operation) {
  engine::Button* button = MakeButton(name, row, anchorMin, anchorMax, label);
  button->GetTransform()->Find("Text")->GetGameObject()->GetComponent<engine::UiText>()->SetFontSize(
      kLabelSize);
  Bind(button, panel, operation);
}

struct BoostLook {
  BoostItemType type;
  const char* name;
  const char* picture;
  // The info label's own text; the button writes the rates.
  const char* info;
};

// One boost button: its picture with the in-use mark in the corner, the effect text and the owned count.
BoostItem* MakeBoostButton(const BoostLook& look, engine::Transform* row, float left, float right,
                           BuyItemStorePopup* store) {
  engine::Button* button = MakeButton(look.name, row, {left, 0.06f}, {right, 0.94f}, "");
  engine::Transform* face = button->GetTransform();
  auto* item = button->GetGameObject()->AddComponent<BoostItem>();
  item->boostType = look.type;
  item->icon = MakeMenuImage(MakeRect("Icon", face, {0.04f, 0.1f}, {0.42f, 0.9f}), look.picture);
  item->txtInfo = MakeLabel(MakeRect("Info", face, {0.42f, 0.45f}, {0.98f, 0.98f}), look.info, 20);
  FitToBox(item->txtInfo.Get(), 20);
  engine::UiText* count = MakeLabel(MakeRect("Num", face, {0.42f, 0.04f}, {0.98f, 0.5f}), "", 18);
  count->SetColor(kCountColor);
  item->txtNum = count;
  engine::RectTransform* mark = MakeRect("InUse", face, {0, 0.45f}, {0.22f, 1.05f});
  MakeMenuImage(mark, "boost in use");
  mark->GetGameObject()->SetActive(false);
  item->gInUse = mark->GetGameObject();
  item->buyItemStorePopup = store;
  return item;
}

// The Speed button's slider panel, hidden until the button opens it, just under the row.
void MakeSpeedSlider(BoostItem* speed, engine::Transform* panel) {
  engine::RectTransform* box = MakePanel("SpeedSliderPanel", panel, FreePlayLayoutForScreen().speed.min,
                                         FreePlayLayoutForScreen().speed.max, kFieldColor, true);
  engine::UiText* title =
      MakeLabel(MakeRect("Title", box->GetTransform(), {0.02f, 0}, {0.3f, 1}), "SPEED", 20);
  title->SetBold(true);
  FitToBox(title, 20);
  engine::RectTransform* track =
      MakePanel("Slider", box->GetTransform(), {0.34f, 0.3f}, {0.94f, 0.7f}, {1, 1, 1, 0.3f}, true);
  engine::RectTransform* fill =
      MakePanel("Fill", track->GetTransform(), {0, 0}, {1, 1}, {0.0f, 0.75f, 1.0f, 0.8f}, false);
  engine::RectTransform* handle = MakeRect("Handle", track->GetTransform(), {0.5f, -0.6f}, {0.5f, 1.6f});
  handle->SetSizeDelta({28, 0});
  MakeMenuImage(MakeRect("Knob", handle->GetTransform(), {0, 0}, {1, 1}), "slider knob");
  auto* slider = track->GetGameObject()->AddComponent<engine::Slider>();
  slider->SetMinValue(kSlowestSpeed);
  slider->SetMaxValue(kFastestSpeed);
  slider->SetFillRect(fill);
  slider->SetHandleRect(handle);
  slider->SetValueWithoutNotify(kSlowestSpeed);
  slider->onValueChanged.AddPersistentListener(
      {engine::Ref<engine::Object>(speed), "OnSliderValueChange", engine::Argument()}, true);
  speed->slider = slider;
  box->GetGameObject()->SetActive(false);
}

}  // namespace

// The boosts sit in a band between the tab strip and the song list (a wide screen's left column); the list
// buttons at the right end of the title row, the one free spot there on both phone shapes.
void ComposeItemPanel(engine::Transform* screen) {
  BuyItemStorePopup* store = ComposeBuyItemStorePopup(screen);
  engine::RectTransform* root = MakeRect("ItemPanel", screen, {0, 0}, {1, 1});
  auto* panel = root->GetGameObject()->AddComponent<BoostItemUI>();
  engine::Transform* top = root->GetTransform();
  const FreePlayLayout& layout = FreePlayLayoutForScreen();
  engine::RectTransform* row = MakeRect("BoostItems", top, layout.boosts.min, layout.boosts.max);
  const BoostLook looks[] = {{BoostItemType::Health, "BtnBoostHealth", "boost health", ""},
                             {BoostItemType::GhostTap, "BtnBoostGhostTap", "boost ghost tap", "Ghost"},
                             {BoostItemType::DerodEded, "BtnBoostDerodEded", "boost lucky star", "Star"},
                             {BoostItemType::Speed, "BtnBoostSpeed", "boost speed", ""}};
  constexpr float kWidth = 0.235f, kStep = 0.255f;
  for (int i = 0; i < 4; ++i) {
    BoostItem* item = MakeBoostButton(looks[i], row->GetTransform(), i * kStep, i * kStep + kWidth, store);
    if (layout.boostsInTwoRows) {
      // Two a row, the first two above.
      engine::RectTransform* face = engine::RectTransform::Of(*item->GetGameObject());
      const float left = static_cast<float>(i % 2) * 0.5f, bottom = i < 2 ? 0.52f : 0.02f;
      face->SetAnchorMin({left + 0.01f, bottom});
      face->SetAnchorMax({left + 0.49f, bottom + 0.46f});
    }
    panel->boostItems.emplace_back(item);
    if (looks[i].type == BoostItemType::Speed) MakeSpeedSlider(item, top);
  }
  MakeListButton("BtnListMaps", top, {0.715f, 0.94f}, {0.851f, 0.985f}, "Stage", panel, "OnClickListMaps");
  MakeListButton("BtnListSongs", top, {0.859f, 0.94f}, {0.995f, 0.985f}, "Music", panel, "OnClickListSongs");
  // Over the panel and the rest of the screen.
  store->GetTransform()->SetAsLastSibling();
}

void RegisterItemPanelContent() {
  engine::ComponentType::Of<BoostItemUI>();
  engine::ComponentType::Of<BoostItem>();
  engine::ComponentType::Of<BuyItemStorePopup>();
}

}  // namespace tapline
