#include "game/scenes/character_view_parts.h"

#include "engine/core/persistent_call.h"
#include "engine/platform/screen.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/recycling_list_view.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::Transform;

const engine::Color kLockShade{0, 0, 0, 0.55f};
constexpr int kTabFontSize = 26;

}  // namespace

void AddCellParts(CharacterSelectCell& cell, Transform* top, const CellPartsLayout& at) {
  auto* icon =
      MakeRect("Icon", top, at.iconMin, at.iconMax)->GetGameObject()->AddComponent<engine::UiImage>();
  icon->SetPreserveAspect(true);
  icon->SetRaycastTarget(false);
  cell.image = icon;
  engine::RectTransform* lock = MakePanel("Lock", top, at.lockMin, at.lockMax, kLockShade, false);
  MakeMenuImage(MakeRect("Icon", lock->GetTransform(), at.lockIconMin, at.lockIconMax), "lock");
  cell.gLock = lock->GetGameObject();
  engine::RectTransform* inUse = MakeRect("InUse", top, at.inUseMin, at.inUseMax);
  MakeLabel(inUse, "IN USE", at.inUseFontSize)->SetColor(kAccentColor);
  cell.gInUse = inUse->GetGameObject();
  Bind(cell.GetGameObject()->AddComponent<engine::Button>(), &cell, "OnClick");
}

GameObject* MakeListCellObject(const std::string& name, Transform* templates, float height) {
  engine::RectTransform* root = MakePanel(name, templates, {0, 1}, {0, 1}, kCellColor, true);
  root->SetSizeDelta({660, height});
  root->GetGameObject()->SetActive(false);
  return root->GetGameObject();
}

engine::UiText* DressListCell(CharacterSelectCell& cell) {
  Transform* top = cell.GetTransform();
  cell.gSelect = MakePanel("Selected", top, {0, 0}, {1, 1}, kSelectedBorder, false)->GetGameObject();
  engine::UiText* label = MakeLeftLabel(MakeRect("Label", top, {0.3f, 0.1f}, {0.8f, 0.9f}), "", 30);
  AddCellParts(cell, top,
               {{0.03f, 0.15f},
                {0.27f, 0.85f},
                {0, 0},
                {1, 1},
                {0.82f, 0.3f},
                {0.95f, 0.7f},
                {0.8f, 0.6f},
                {0.98f, 0.9f},
                22});
  return label;
}

// The bands of a list's lower part, as shares of its height, from the bottom: the buttons, the
// description, the guide, then the list. A wide screen's short panel gives the buttons a taller share, so
// that the ad button keeps room for its two lines.
struct ListBands {
  float buttonsMin, buttonsMax, descriptionMax, guideMax, listMin;
};
constexpr ListBands kPortraitBands{0.04f, 0.16f, 0.24f, 0.29f, 0.3f};
constexpr ListBands kWideBands{0.02f, 0.24f, 0.32f, 0.37f, 0.38f};

void ComposeListParts(CharacterSelect& list, Transform* screen, CharacterSelectCell* cell, bool searchable) {
  const ListBands& bands = engine::Screen::IsWide() ? kWideBands : kPortraitBands;
  if (searchable) {
    engine::InputField* input =
        MakeTextField("SearchInput", screen, {0.05f, 0.9f}, {0.95f, 0.97f}, kCellColor, "Search", 30);
    input->onValueChanged.AddPersistentListener(
        {engine::Ref<engine::Object>(&list), "OnSearchValueChanged", engine::Argument()}, true);
    list.searchInputField = input;
  }
  engine::RectTransform* area = MakePanel("List", screen, {0.03f, bands.listMin},
                                          {0.97f, searchable ? 0.89f : 0.97f}, {0, 0, 0, 0.01f}, true);
  area->GetGameObject()->AddComponent<engine::RectMask2D>();
  auto* scroller = area->GetGameObject()->AddComponent<engine::RecyclingListView>();
  scroller->SetDirection(engine::ListDirection::Vertical);
  // Tight enough that five rows of the made characters show at once above the bottom banner.
  scroller->SetSpacing(6);
  list.scroller = scroller;
  list.cellView = cell;

  // A long guide or description wraps and shrinks to its band, which a wide screen keeps low.
  const auto bandLabel = [screen](const char* name, float bottom, float top) {
    engine::UiText* label = MakeLabel(MakeRect(name, screen, {0.03f, bottom}, {0.97f, top}), "", 24);
    label->SetBestFit(true);
    label->SetMinSize(10);
    label->SetMaxSize(24);
    return label;
  };
  list.guideText = bandLabel("Guide", bands.descriptionMax, bands.guideMax);
  list.tDescription = bandLabel("Description", bands.buttonsMax + 0.01f, bands.descriptionMax);

  const auto button = [&](const char* name, float left, float right, const std::string& label) {
    return MakeButton(name, screen, {left, bands.buttonsMin}, {right, bands.buttonsMax}, label);
  };
  engine::Button* use = button("BtnUse", 0.05f, 0.35f, "Use");
  Bind(use, &list, "OnPreviewUse");
  list.gButtonUse = use->GetGameObject();
  engine::Button* ads = button("BtnUnlockAds", 0.37f, 0.63f, "FREE");
  // "FREE" under the small "AD" line, each in its own band of the button, each shrinking to fit it.
  engine::RectTransform* free = engine::RectTransform::Of(*LabelOf(ads)->GetGameObject());
  free->SetAnchorMin({0, 0});
  free->SetAnchorMax({1, 0.64f});
  FitToBox(LabelOf(ads), 40);
  FitToBox(MakeLabel(MakeRect("InUse", ads->GetTransform(), {0, 0.64f}, {1, 1}), "AD", 18), 18);
  Bind(ads, &list, "OnPreviewUnlockWithAds");
  list.gButtonUnlockAds = ads->GetGameObject();
  engine::Button* coins = button("BtnUnlockCoin", 0.65f, 0.95f, "");
  MakeMenuImage(MakeRect("Coin", coins->GetTransform(), {0.04f, 0.2f}, {0.34f, 0.8f}), "coin");
  list.tCoinNumber = coins->GetTransform()->Find("Text")->GetGameObject()->GetComponent<engine::UiText>();
  Bind(coins, &list, "OnUnlockWithCoin");
  list.gButtonUnlockCoin = coins->GetGameObject();
  for (GameObject* button : {use->GetGameObject(), ads->GetGameObject(), coins->GetGameObject()})
    button->SetActive(false);
}

TabHeader* MakeTab(const std::string& name, const std::string& label, Transform* strip,
                   engine::Vector2 anchorMin, engine::Vector2 anchorMax, GameObject* list,
                   engine::Object* target, const std::string& opener) {
  engine::Button* button = MakeButton(name, strip, anchorMin, anchorMax, label);
  FitToBox(LabelOf(button), kTabFontSize);
  auto* tab = button->GetGameObject()->AddComponent<TabHeader>();
  GameObject* highlight =
      MakePanel("Active", button->GetTransform(), {0, 0}, {1, 0.08f}, kAccentColor, false)->GetGameObject();
  // Off like its list until the tab is opened: a tab applies nothing before its first switch.
  highlight->SetActive(false);
  tab->listObjActive = {list, highlight};
  Bind(button, target, opener);
  return tab;
}

}  // namespace tapline
