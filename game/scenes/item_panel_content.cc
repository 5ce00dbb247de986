#include "game/scenes/item_panel_content.h"

#include <iterator>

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

engine::Button* MakeListButton(const char* name, engine::Transform* row, engine::Vector2 anchorMin,
                               engine::Vector2 anchorMax, const char* label, BoostItemUI* panel,
                               const char* operation) {
  engine::Button* button = MakeButton(name, row, anchorMin, anchorMax, label);
  // Shrinks for the longer names some languages give the lists.
  engine::UiText* text = LabelOf(button);
  text->SetFontSize(kLabelSize);
  FitToBox(text, kLabelSize);
  Bind(button, panel, operation);
  return button;
}

struct BoostLook {
  BoostItemType type;
  const char* name;
  const char* picture;
  // The info label's own text; the button writes the rates.
  const char* info;
  bool turned;
};

// One boost button: its picture with the in-use mark in the corner, the effect text and the owned count.
BoostItem* MakeBoostButton(const BoostLook& look, engine::Transform* row, engine::Vector2 min,
                           engine::Vector2 max, BuyItemStorePopup* store) {
  engine::Button* button = MakeButton(look.name, row, min, max, "");
  engine::Transform* face = button->GetTransform();
  auto* item = button->GetGameObject()->AddComponent<BoostItem>();
  item->boostType = look.type;
  item->icon = MakeMenuImage(MakeRect("Icon", face, {0.04f, 0.1f}, {0.42f, 0.9f}), look.picture);
  if (look.turned) item->icon->GetTransform()->SetLocalEulerAngles({0, 0, 180});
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

// The look buttons of the panel, in the order of the customisation view's own tabs.
struct LookList {
  const char* name;
  const char* label;
  const char* operation;
};
constexpr LookList kLookLists[] = {
    {"BtnListDorvins", "Player", "OnClickListDorvins"},
    {"BtnListNotes", "Notes", "OnClickListNotes"},
    {"BtnListHealthBars", "Health", "OnClickListHealthBars"},
    {"BtnListCountDown", "3-2-1", "OnClickCountDownButton"},
    {"BtnListTouchEffect", "Sparks", "OnClickTouchEffectButton"},
    {"BtnListComboText", "Ratings", "OnClickComboTextButton"},
    {"BtnListComboTextEachTurn", "Combo", "OnClickComboTextEachTurnButton"},
};

// A row of the lists' buttons, side by side.
void MakeLookButtons(engine::Transform* top, const FreePlayLayout& layout, BoostItemUI* panel) {
  engine::RectTransform* row = MakeRect("LookLists", top, layout.looks.min, layout.looks.max);
  constexpr float kStep = 1.0f / std::size(kLookLists), kGap = 0.006f;
  for (size_t i = 0; i < std::size(kLookLists); ++i) {
    const float left = kStep * static_cast<float>(i);
    MakeListButton(kLookLists[i].name, row->GetTransform(), {left + kGap, 0}, {left + kStep - kGap, 1},
                   kLookLists[i].label, panel, kLookLists[i].operation);
  }
}

}  // namespace

// The boosts sit in a band between the tab strip and the song list (a wide screen's left column), the look
// buttons in a row over the list; the Stage and Music buttons at the right end of the title row, the one
// free spot there on both phone shapes.
void ComposeItemPanel(engine::Transform* screen) {
  BuyItemStorePopup* store = ComposeBuyItemStorePopup(screen);
  engine::RectTransform* root = MakeRect("ItemPanel", screen, {0, 0}, {1, 1});
  auto* panel = root->GetGameObject()->AddComponent<BoostItemUI>();
  engine::Transform* top = root->GetTransform();
  const FreePlayLayout& layout = FreePlayLayoutForScreen();
  engine::RectTransform* row = MakeRect("BoostItems", top, layout.boosts.min, layout.boosts.max);
  // The slower and faster notes show their rates; the slower one's arrows point against the notes.
  const BoostLook looks[] = {
      {BoostItemType::Health, "BtnBoostHealth", "boost health", "", false},
      {BoostItemType::GhostTap, "BtnBoostGhostTap", "boost ghost tap", "Ghost", false},
      {BoostItemType::DerodEded, "BtnBoostDerodEded", "boost lucky star", "Star", false},
      {BoostItemType::SpeedDown, "BtnBoostSpeedDown", "boost speed", "", true},
      {BoostItemType::SpeedUp, "BtnBoostSpeedUp", "boost speed", "", false},
      {BoostItemType::Speed, "BtnBoostSpeed", "boost speed", "", false}};
  constexpr int kCount = std::size(looks);
  // A wide screen's column holds them in two rows.
  const int perRow = layout.boostsInTwoRows ? kCount / 2 : kCount;
  const float step = 1.0f / static_cast<float>(perRow);
  for (int i = 0; i < kCount; ++i) {
    const float left = step * static_cast<float>(i % perRow);
    const float bottom = !layout.boostsInTwoRows ? 0.06f : i < perRow ? 0.52f : 0.02f;
    const float height = layout.boostsInTwoRows ? 0.46f : 0.88f;
    BoostItem* item = MakeBoostButton(looks[i], row->GetTransform(), {left + 0.006f, bottom},
                                      {left + step - 0.006f, bottom + height}, store);
    panel->boostItems.emplace_back(item);
    if (looks[i].type == BoostItemType::Speed) MakeSpeedSlider(item, top);
  }
  MakeLookButtons(top, layout, panel);
  MakeListButton("BtnListMaps", top, layout.listMaps.min, layout.listMaps.max, "Stage", panel,
                 "OnClickListMaps");
  MakeListButton("BtnListSongs", top, layout.listSongs.min, layout.listSongs.max, "Music", panel,
                 "OnClickListSongs");
  // Over the panel and the rest of the screen.
  store->GetTransform()->SetAsLastSibling();
}

void RegisterItemPanelContent() {
  engine::ComponentType::Of<BoostItemUI>();
  engine::ComponentType::Of<BoostItem>();
  engine::ComponentType::Of<BuyItemStorePopup>();
}

}  // namespace tapline
