#include "game/scenes/character_view_content.h"

#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/persistent_call.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/recycling_list_view.h"
#include "game/menus/browse/custom/list_song_select_controller.h"
#include "game/menus/browse/custom/map_select.h"
#include "game/menus/browse/custom/map_select_cell.h"
#include "game/menus/browse/custom/song_select_cell.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/select_character_view_ui.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/storage/player_selection_storage.h"
#include "game/ui/controls/tab_controller.h"
#include "game/ui/layout/object_display_controller.h"

namespace tapline {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;

const Color kLockShade{0, 0, 0, 0.55f};
const Color kSelectedBorder{1, 0.82f, 0.3f, 0.35f};
constexpr float kPreviewButtonDelay = 0.5f;
constexpr engine::Vector3 kPreviewCentre{0, 4.0f, 0};
constexpr float kPreviewScale = 0.3f;

// The cell of either list, as a hidden template: icon, three-line label, the selected border, the lock
// and the in-use mark; a tap reaches the cell's own OnClick.
template <class Cell>
Cell* MakeCellTemplate(const std::string& name, Transform* templates) {
  engine::RectTransform* root = MakePanel(name, templates, {0, 1}, {0, 1}, kCellColor, true);
  root->SetSizeDelta({660, SongSlotSelect::kCellSize});
  root->GetGameObject()->SetActive(false);
  Transform* top = root->GetTransform();
  auto* cell = root->GetGameObject()->AddComponent<Cell>();
  cell->gSelect = MakePanel("Selected", top, {0, 0}, {1, 1}, kSelectedBorder, false)->GetGameObject();
  cell->text = MakeLeftLabel(MakeRect("Label", top, {0.3f, 0.1f}, {0.8f, 0.9f}), "", 30);
  auto* icon =
      MakeRect("Icon", top, {0.03f, 0.15f}, {0.27f, 0.85f})->GetGameObject()->AddComponent<engine::UiImage>();
  icon->SetPreserveAspect(true);
  icon->SetRaycastTarget(false);
  cell->image = icon;
  engine::RectTransform* lock = MakePanel("Lock", top, {0, 0}, {1, 1}, kLockShade, false);
  MakeMenuImage(MakeRect("Icon", lock->GetTransform(), {0.82f, 0.3f}, {0.95f, 0.7f}), "lock");
  cell->gLock = lock->GetGameObject();
  engine::RectTransform* inUse = MakeRect("InUse", top, {0.8f, 0.6f}, {0.98f, 0.9f});
  MakeLabel(inUse, "IN USE", 22)->SetColor(kAccentColor);
  cell->gInUse = inUse->GetGameObject();
  Bind(root->GetGameObject()->AddComponent<engine::Button>(), cell, "OnClick");
  return cell;
}

// The parts every list has: search field, list view, guide line, description and the three buttons.
void ComposeListParts(CharacterSelect& list, Transform* screen, CharacterSelectCell* cell) {
  engine::RectTransform* field =
      MakePanel("SearchInput", screen, {0.05f, 0.9f}, {0.95f, 0.97f}, kCellColor, true);
  auto* input = field->GetGameObject()->AddComponent<engine::InputField>();
  input->SetTextComponent(
      MakeLeftLabel(MakeRect("Text", field->GetTransform(), {0.03f, 0}, {0.97f, 1}), "", 30));
  input->onValueChanged.AddPersistentListener(
      {engine::Ref<engine::Object>(&list), "OnSearchValueChanged", engine::Argument()}, true);
  list.searchInputField = input;

  engine::RectTransform* area =
      MakePanel("List", screen, {0.03f, 0.3f}, {0.97f, 0.89f}, {0, 0, 0, 0.01f}, true);
  area->GetGameObject()->AddComponent<engine::RectMask2D>();
  auto* scroller = area->GetGameObject()->AddComponent<engine::RecyclingListView>();
  scroller->SetDirection(engine::ListDirection::Vertical);
  scroller->SetSpacing(8);
  list.scroller = scroller;
  list.cellView = cell;

  list.guideText = MakeLabel(MakeRect("Guide", screen, {0.03f, 0.24f}, {0.97f, 0.29f}), "", 24);
  list.tDescription = MakeLabel(MakeRect("Description", screen, {0.03f, 0.17f}, {0.97f, 0.24f}), "", 24);

  engine::Button* use = MakeButton("BtnUse", screen, {0.05f, 0.05f}, {0.35f, 0.15f}, "Use");
  Bind(use, &list, "OnPreviewUse");
  list.gButtonUse = use->GetGameObject();
  engine::Button* ads = MakeButton("BtnUnlockAds", screen, {0.37f, 0.05f}, {0.63f, 0.15f}, "FREE");
  MakeLabel(MakeRect("InUse", ads->GetTransform(), {0, 0.75f}, {1, 1}), "AD", 18);
  Bind(ads, &list, "OnPreviewUnlockWithAds");
  list.gButtonUnlockAds = ads->GetGameObject();
  engine::Button* coins = MakeButton("BtnUnlockCoin", screen, {0.65f, 0.05f}, {0.95f, 0.15f}, "");
  MakeMenuImage(MakeRect("Coin", coins->GetTransform(), {0.04f, 0.2f}, {0.34f, 0.8f}), "coin");
  list.tCoinNumber = coins->GetTransform()->Find("Text")->GetGameObject()->GetComponent<engine::UiText>();
  Bind(coins, &list, "OnUnlockWithCoin");
  list.gButtonUnlockCoin = coins->GetGameObject();
  for (GameObject* button : {use->GetGameObject(), ads->GetGameObject(), coins->GetGameObject()})
    button->SetActive(false);
}

// A tab of the strip: it shows its list and its highlight while active, and opens its list on a tap.
TabHeader* MakeTab(const std::string& name, const std::string& label, Transform* strip,
                   engine::Vector2 anchorMin, engine::Vector2 anchorMax, GameObject* list,
                   SelectCharacterViewUI* view, const std::string& opener) {
  engine::Button* button = MakeButton(name, strip, anchorMin, anchorMax, label);
  auto* tab = button->GetGameObject()->AddComponent<TabHeader>();
  GameObject* highlight =
      MakePanel("Active", button->GetTransform(), {0, 0}, {1, 0.08f}, kAccentColor, false)->GetGameObject();
  tab->listObjActive = {list, highlight};
  Bind(button, view, opener);
  return tab;
}

MapSelect* ComposeMapList(Transform* view, Transform* templates) {
  // The top of the screen is clear, so the stage preview (world space, behind the canvas) shows there.
  engine::RectTransform* screen = MakeRect("MapSelect", view, {0, 0}, {1, 0.84f});
  screen->GetGameObject()->SetActive(false);
  auto* maps = screen->GetGameObject()->AddComponent<MapSelect>();
  maps->selectId = CharacterSelect::CHARACTER_SELECT_ID_MAP;
  maps->listSpriteDefault = {std::string(PlayerSelectionStorage::DEFAULT_MAP)};
  engine::RectTransform* lower =
      MakePanel("ListPanel", screen->GetTransform(), {0, 0}, {1, 0.74f}, kScreenColor, true);
  ComposeListParts(*maps, lower->GetTransform(), MakeCellTemplate<MapSelectCell>("MapCell", templates));

  // The info panel and its preview button, over the preview area.
  engine::RectTransform* info =
      MakeMenuPanel("MapInfo", screen->GetTransform(), {0.05f, 0.76f}, {0.95f, 0.98f}, kCellColor);
  Transform* top = info->GetTransform();
  auto* icon =
      MakeRect("Icon", top, {0.03f, 0.1f}, {0.3f, 0.9f})->GetGameObject()->AddComponent<engine::UiImage>();
  icon->SetPreserveAspect(true);
  maps->iconChar = icon;
  maps->textInfo = MakeLeftLabel(MakeRect("Label", top, {0.33f, 0.1f}, {0.7f, 0.9f}), "", 26);
  engine::Button* preview = MakeButton("BtnPreview", top, {0.72f, 0.25f}, {0.97f, 0.75f}, "Preview");
  preview->GetTransform()->Find("Text")->GetGameObject()->GetComponent<engine::UiText>()->SetFontSize(24);
  Bind(preview, maps, "PreviewMap", engine::Argument(kPreviewButtonDelay));
  maps->buttonPreview = preview->GetGameObject();
  maps->previewContainer = info->GetGameObject();
  info->GetGameObject()->SetActive(false);
  // World space, behind the canvas's clear top part; the stage is shown small, centred on that part.
  GameObject* holder = GameObject::Create("MapPreview");
  holder->GetTransform()->SetPosition(kPreviewCentre);
  maps->tCharacterShow = holder->GetTransform();
  maps->isResetPosition = false;
  maps->customScale = kPreviewScale;
  return maps;
}

ListSongSelectController* ComposeSongList(Transform* view, Transform* templates) {
  engine::RectTransform* screen = MakePanel("SongSelect", view, {0, 0}, {1, 0.84f}, kScreenColor, true);
  screen->GetGameObject()->SetActive(false);
  auto* songs = screen->GetGameObject()->AddComponent<ListSongSelectController>();
  songs->selectId = CharacterSelect::CHARACTER_SELECT_ID_SONG;
  songs->listSpriteDefault = {std::string(PlayerSelectionStorage::DEFAULT_SONG)};
  ComposeListParts(*songs, screen->GetTransform(), MakeCellTemplate<SongSelectCell>("SongCell", templates));
  return songs;
}

}  // namespace

GameObject* ComposeCharacterView(Transform* canvas, ModeSelectController* modeSelect) {
  // What the canvas shows now (the mode buttons) is hidden while a list is open.
  std::vector<engine::Ref<GameObject>> mainView;
  for (int i = 0; i < canvas->ChildCount(); ++i)
    if (GameObject* child = canvas->GetChild(i)->GetGameObject(); child->ActiveSelf())
      mainView.emplace_back(child);
  // Nearly clear, so the stage preview shows through, and taking touches.
  engine::RectTransform* root = MakePanel("character", canvas, {0, 0}, {1, 1}, {0, 0, 0, 0.01f}, true);
  GameObject* object = root->GetGameObject();
  object->SetActive(false);
  Transform* top = root->GetTransform();
  Transform* templates = MakeRect("Templates", top, {0, 0}, {1, 1})->GetTransform();
  auto* view = object->AddComponent<SelectCharacterViewUI>();
  engine::RectTransform* header = MakePanel("Header", top, {0, 0.92f}, {1, 1}, kScreenColor, true);
  view->displayPanel = header->GetGameObject()->AddComponent<ObjectDisplayController>();
  MakeLabel(MakeRect("Title", header->GetTransform(), {0.2f, 0}, {0.8f, 1}), "Stage & Music", 44)
      ->SetBold(true);
  engine::Button* back = MakeButton("BtnBack", header->GetTransform(), {0.02f, 0.1f}, {0.16f, 0.9f}, "");
  MakeMenuImage(MakeRect("Icon", back->GetTransform(), {0.2f, 0.15f}, {0.8f, 0.85f}), "back");
  // The memory is cleared first: closing may reopen the screen the view was opened from.
  if (modeSelect) Bind(back, modeSelect, "OnCloseSubScreen");
  Bind(back, view, "Close");
  MarkBackButton(back);

  MapSelect* maps = ComposeMapList(top, templates);
  ListSongSelectController* songs = ComposeSongList(top, templates);
  view->listMaps = maps;
  view->listSongs = songs;
  maps->listDisable = mainView;
  songs->listDisable = mainView;

  engine::RectTransform* strip = MakePanel("Tabs", top, {0, 0.85f}, {1, 0.92f}, kScreenColor, true);
  strip->GetGameObject()->AddComponent<TabController>();
  view->container = strip->GetGameObject();
  maps->tabCharacter = MakeTab("TabMaps", "Stages", strip->GetTransform(), {0.05f, 0.05f}, {0.48f, 0.95f},
                               maps->GetGameObject(), view, "OpenListMaps");
  songs->tabCharacter = MakeTab("TabSongs", "Music", strip->GetTransform(), {0.52f, 0.05f}, {0.95f, 0.95f},
                                songs->GetGameObject(), view, "OpenListSongs");
  return object;
}

void RegisterCharacterViewContent() {
  engine::ComponentType::Of<CharacterSelectCell>();
  engine::ComponentType::Of<MapSelectCell>();
  engine::ComponentType::Of<SongSelectCell>();
  engine::ComponentType::Of<MapSelect>();
  engine::ComponentType::Of<ListSongSelectController>();
  engine::ComponentType::Of<SelectCharacterViewUI>();
  engine::ComponentType::Of<ObjectDisplayController>();
  engine::ComponentType::Of<TabHeader>();
  engine::ComponentType::Of<TabController>();
}

}  // namespace tapline
