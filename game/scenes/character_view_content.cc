#include "game/scenes/character_view_content.h"

#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/persistent_call.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/recycling_list_view.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/menus/browse/custom/list_song_select_controller.h"
#include "game/menus/browse/custom/map_select.h"
#include "game/menus/browse/custom/map_select_cell.h"
#include "game/menus/browse/custom/song_select_cell.h"
#include "game/menus/home/character_resource_collection_controller.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/normal_player_ui.h"
#include "game/menus/home/select_character_view_ui.h"
#include "game/scenes/avatar_picker_content.h"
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
constexpr int kTabFontSize = 26;
// The character preview stands on the clear band above the list.
constexpr engine::Vector3 kCharacterPreviewFoot{0, 2.2f, 0};
constexpr float kCharacterPreviewScale = 0.8f;

// Where a cell's icon, lock (with its lock icon) and in-use mark sit, by anchors.
struct CellPartsLayout {
  engine::Vector2 iconMin, iconMax, lockMin, lockMax, lockIconMin, lockIconMax, inUseMin, inUseMax;
  int inUseFontSize;
};

// The icon, the lock and the in-use mark of a cell, and its tap reaching the cell's own OnClick.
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
  AddCellParts(*cell, top,
               {{0.03f, 0.15f},
                {0.27f, 0.85f},
                {0, 0},
                {1, 1},
                {0.82f, 0.3f},
                {0.95f, 0.7f},
                {0.8f, 0.6f},
                {0.98f, 0.9f},
                22});
  return cell;
}

// The parts every list has: list view, guide line, description and the three buttons; the search field
// for the lists that search.
void ComposeListParts(CharacterSelect& list, Transform* screen, CharacterSelectCell* cell, bool searchable) {
  if (searchable) {
    engine::RectTransform* field =
        MakePanel("SearchInput", screen, {0.05f, 0.9f}, {0.95f, 0.97f}, kCellColor, true);
    auto* input = field->GetGameObject()->AddComponent<engine::InputField>();
    input->SetTextComponent(
        MakeLeftLabel(MakeRect("Text", field->GetTransform(), {0.03f, 0}, {0.97f, 1}), "", 30));
    input->onValueChanged.AddPersistentListener(
        {engine::Ref<engine::Object>(&list), "OnSearchValueChanged", engine::Argument()}, true);
    list.searchInputField = input;
  }
  engine::RectTransform* area =
      MakePanel("List", screen, {0.03f, 0.3f}, {0.97f, searchable ? 0.89f : 0.97f}, {0, 0, 0, 0.01f}, true);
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

// A tab of the strip: it shows its list and its highlight while active, and opens its list on a tap
// (`opener` of `target`).
TabHeader* MakeTab(const std::string& name, const std::string& label, Transform* strip,
                   engine::Vector2 anchorMin, engine::Vector2 anchorMax, GameObject* list,
                   engine::Object* target, const std::string& opener) {
  engine::Button* button = MakeButton(name, strip, anchorMin, anchorMax, label);
  LabelOf(button)->SetFontSize(kTabFontSize);
  auto* tab = button->GetGameObject()->AddComponent<TabHeader>();
  GameObject* highlight =
      MakePanel("Active", button->GetTransform(), {0, 0}, {1, 0.08f}, kAccentColor, false)->GetGameObject();
  tab->listObjActive = {list, highlight};
  Bind(button, target, opener);
  return tab;
}

// One character of a row: icon, name, the selected border, the lock and the in-use mark; a tap reaches
// the cell's own OnClick.
CharacterSelectCell* MakeCharacterCell(const std::string& name, Transform* row, float left, float right) {
  engine::RectTransform* root = MakePanel(name, row, {left, 0.03f}, {right, 0.97f}, kCellColor, true);
  Transform* top = root->GetTransform();
  auto* cell = root->GetGameObject()->AddComponent<CharacterSelectCell>();
  cell->gSelect = MakePanel("Selected", top, {0, 0}, {1, 1}, kSelectedBorder, false)->GetGameObject();
  cell->txtName = MakeLabel(MakeRect("Name", top, {0.04f, 0.04f}, {0.96f, 0.28f}), "", 26);
  // The lock covers the icon only, so the name stays readable.
  AddCellParts(*cell, top,
               {{0.12f, 0.3f},
                {0.88f, 0.95f},
                {0, 0.3f},
                {1, 1},
                {0.35f, 0.25f},
                {0.65f, 0.65f},
                {0.5f, 0.8f},
                {0.98f, 0.98f},
                20});
  return cell;
}

// The hidden row template of the character lists: three cells side by side.
CharacterSelectCellMulti* MakeCharacterRowTemplate(Transform* templates) {
  engine::RectTransform* root = MakeRect("CharacterRow", templates, {0, 1}, {0, 1});
  root->SetSizeDelta({660, CharacterResourceCollectionController::kRowSize});
  root->GetGameObject()->SetActive(false);
  auto* row = root->GetGameObject()->AddComponent<CharacterSelectCellMulti>();
  constexpr int kCells = CharacterSelectCellMulti::NUMBER_OF_CELL;
  for (int i = 0; i < kCells; ++i) {
    const float left = static_cast<float>(i) / kCells;
    row->cells.emplace_back(MakeCharacterCell("Cell" + std::to_string(i), root->GetTransform(), left + 0.01f,
                                              left + 1.0f / kCells - 0.01f));
  }
  return row;
}

struct CharacterSlot {
  const char* name;
  const char* key;
  const char* defaultId;
  const char* collection;
};

// A slot's character list: the rows below, the live character (or its icon while locked) and its name
// on the clear band above.
CharacterResourceCollectionController* ComposeCharacterList(const CharacterSlot& slot, Transform* view,
                                                            CharacterSelectCellMulti* row) {
  engine::RectTransform* screen = MakeRect(slot.name, view, {0, 0}, {1, 0.84f});
  screen->GetGameObject()->SetActive(false);
  auto* list = screen->GetGameObject()->AddComponent<CharacterResourceCollectionController>();
  list->selectId = slot.key;
  list->listSpriteDefault = {slot.defaultId};
  list->collectionResourcePath = slot.collection;
  list->prefabFolder = "characters";
  engine::RectTransform* lower =
      MakePanel("ListPanel", screen->GetTransform(), {0, 0}, {1, 0.62f}, kScreenColor, true);
  ComposeListParts(*list, lower->GetTransform(), row, false);
  // The name under the tabs, the character (or its icon) below it, standing on the list.
  list->tName = MakeLabel(MakeRect("Name", screen->GetTransform(), {0.05f, 0.92f}, {0.95f, 0.99f}), "", 34);
  engine::RectTransform* avatar = MakeRect("Avatar", screen->GetTransform(), {0.3f, 0.64f}, {0.7f, 0.91f});
  auto* image = avatar->GetGameObject()->AddComponent<engine::UiImage>();
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  list->imgCharacterAvatar = image;
  list->gCharacterAvatar = avatar->GetGameObject();
  avatar->GetGameObject()->SetActive(false);
  // World space, behind the canvas's clear band.
  GameObject* holder = GameObject::Create(std::string(slot.name) + "Preview");
  holder->GetTransform()->SetPosition(kCharacterPreviewFoot);
  list->tCharacterShow = holder->GetTransform();
  list->customScale = kCharacterPreviewScale;
  return list;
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
  ComposeListParts(*maps, lower->GetTransform(), MakeCellTemplate<MapSelectCell>("MapCell", templates), true);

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
  ComposeListParts(*songs, screen->GetTransform(), MakeCellTemplate<SongSelectCell>("SongCell", templates),
                   true);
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
  MakeLabel(MakeRect("Title", header->GetTransform(), {0.2f, 0}, {0.8f, 1}), "Customise", 44)->SetBold(true);
  engine::Button* back = MakeButton("BtnBack", header->GetTransform(), {0.02f, 0.1f}, {0.16f, 0.9f}, "");
  MakeMenuImage(MakeRect("Icon", back->GetTransform(), {0.2f, 0.15f}, {0.8f, 0.85f}), "back");
  // The memory is cleared first: closing may reopen the screen the view was opened from.
  if (modeSelect) Bind(back, modeSelect, "OnCloseSubScreen");
  Bind(back, view, "Close");
  MarkBackButton(back);
  ComposeAvatarPicker(header->GetTransform());

  CharacterSelectCellMulti* row = MakeCharacterRowTemplate(templates);
  static constexpr CharacterSlot kSlots[] = {{"PlayerSelect", CharacterSelect::CHARACTER_SELECT_ID_DV,
                                              "default-dv", SelectedCharacterResource::kDorvinsPath},
                                             {"CompanionSelect", CharacterSelect::CHARACTER_SELECT_ID_SK,
                                              "default-sk", SelectedCharacterResource::kSelkasPath},
                                             {"OpponentSelect", CharacterSelect::CHARACTER_SELECT_ID_OP,
                                              "default-op", SelectedCharacterResource::kOpponentsPath}};
  CharacterResourceCollectionController* players = ComposeCharacterList(kSlots[0], top, row);
  CharacterResourceCollectionController* companions = ComposeCharacterList(kSlots[1], top, row);
  CharacterResourceCollectionController* opponents = ComposeCharacterList(kSlots[2], top, row);
  MapSelect* maps = ComposeMapList(top, templates);
  ListSongSelectController* songs = ComposeSongList(top, templates);
  view->listDorvins = players;
  view->listSelkas = companions;
  view->listOpponents = opponents;
  view->listMaps = maps;
  view->listSongs = songs;
  for (CharacterSelect* list :
       {static_cast<CharacterSelect*>(players), static_cast<CharacterSelect*>(companions),
        static_cast<CharacterSelect*>(opponents), static_cast<CharacterSelect*>(maps),
        static_cast<CharacterSelect*>(songs)})
    list->listDisable = mainView;

  engine::RectTransform* strip = MakePanel("Tabs", top, {0, 0.85f}, {1, 0.92f}, kScreenColor, true);
  strip->GetGameObject()->AddComponent<TabController>();
  view->container = strip->GetGameObject();
  Transform* tabs = strip->GetTransform();
  players->tabCharacter = MakeTab("TabPlayer", "Player", tabs, {0.01f, 0.05f}, {0.2f, 0.95f},
                                  players->GetGameObject(), view, "OpenListDorvins");
  companions->tabCharacter = MakeTab("TabCompanion", "Partner", tabs, {0.21f, 0.05f}, {0.4f, 0.95f},
                                     companions->GetGameObject(), companions, "SelectSK");
  opponents->tabCharacter = MakeTab("TabOpponent", "Rival", tabs, {0.41f, 0.05f}, {0.6f, 0.95f},
                                    opponents->GetGameObject(), opponents, "SelectOP");
  maps->tabCharacter = MakeTab("TabMaps", "Stages", tabs, {0.61f, 0.05f}, {0.8f, 0.95f},
                               maps->GetGameObject(), view, "OpenListMaps");
  songs->tabCharacter = MakeTab("TabSongs", "Music", tabs, {0.81f, 0.05f}, {0.99f, 0.95f},
                                songs->GetGameObject(), view, "OpenListSongs");
  return object;
}

void RegisterCharacterViewContent() {
  engine::ComponentType::Of<CharacterSelectCell>();
  engine::ComponentType::Of<CharacterSelectCellMulti>();
  engine::ComponentType::Of<CharacterResourceCollectionController>();
  engine::ComponentType::Of<MapSelectCell>();
  engine::ComponentType::Of<SongSelectCell>();
  engine::ComponentType::Of<MapSelect>();
  engine::ComponentType::Of<ListSongSelectController>();
  engine::ComponentType::Of<SelectCharacterViewUI>();
  engine::ComponentType::Of<NormalPlayerUI>();
  engine::ComponentType::Of<ObjectDisplayController>();
  engine::ComponentType::Of<TabHeader>();
  engine::ComponentType::Of<TabController>();
}

}  // namespace tapline
