#include "game/scenes/character_view_content.h"

#include <iterator>
#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/persistent_call.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/recycling_list_view.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/menus/browse/custom/list_song_select_controller.h"
#include "game/menus/browse/custom/map_select.h"
#include "game/menus/browse/custom/map_select_cell.h"
#include "game/menus/browse/custom/song_select_cell.h"
#include "game/menus/browse/download_button_ui.h"
#include "game/menus/home/character_resource_collection_controller.h"
#include "game/menus/home/character_voice_button.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/normal_player_ui.h"
#include "game/menus/home/select_character_view_ui.h"
#include "game/menus/maker/custom_character_list_controller.h"
#include "game/scenes/avatar_picker_content.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/character_view_parts.h"
#include "game/scenes/scene_widgets.h"
#include "game/scenes/skill_row_content.h"
#include "game/scenes/skin_lists_content.h"
#include "game/storage/player_selection_storage.h"
#include "game/ui/controls/tab_controller.h"
#include "game/ui/layout/object_display_controller.h"
#include "game/ui/layout/widget_world_anchor.h"

namespace tapline {
namespace {

// The skill buttons under the shown character, in canvas units.
constexpr float kSkillButtonSize = 64;

using engine::Color;
using engine::GameObject;
using engine::Transform;

constexpr float kPreviewButtonDelay = 0.5f;
constexpr engine::Vector3 kPreviewCentre{0, 4.0f, 0};
constexpr float kPreviewScale = 0.3f;
// The character preview stands just above the list.
constexpr float kCharacterPreviewFootY = 0.635f;
constexpr float kCharacterPreviewScale = 0.8f;
// The name's band under the tabs holds two lines; the figure stands below it, a little apart.
constexpr float kPreviewNameBottom = 0.89f;
constexpr float kPreviewCeiling = kPreviewNameBottom - 0.02f;

// The cell of either list, as a hidden template; its label takes three lines.
template <class Cell>
Cell* MakeCellTemplate(const std::string& name, Transform* templates) {
  auto* cell = MakeListCellObject(name, templates, SongSlotSelect::kCellSize)->AddComponent<Cell>();
  cell->text = DressListCell(*cell);
  return cell;
}

// Where a character cell's name, its download button and its other parts sit, by anchors.
struct CharacterCellLayout {
  engine::Vector2 nameMin, nameMax;
  CellPartsLayout parts;
  engine::Vector2 downloadMin, downloadMax;
};

// A cell of the rows of three: the in-use mark over the icon over the name, each in its own band; the lock
// covers the icon only, so the name stays readable.
constexpr CharacterCellLayout kGridCell{{0.04f, 0.04f},
                                        {0.96f, 0.28f},
                                        {{0.12f, 0.3f},
                                         {0.88f, 0.8f},
                                         {0, 0.3f},
                                         {1, 1},
                                         {0.35f, 0.25f},
                                         {0.65f, 0.65f},
                                         {0.04f, 0.81f},
                                         {0.96f, 0.98f},
                                         20},
                                        // Over the lock, at the top left.
                                        {0.03f, 0.78f},
                                        {0.45f, 0.97f}};
// The cell of a row of its own: the icon at the left, the name beside it, clear of the download button.
constexpr CharacterCellLayout kWideCell{{0.3f, 0.2f},
                                        {0.74f, 0.8f},
                                        {{0.03f, 0.08f},
                                         {0.27f, 0.92f},
                                         {0, 0},
                                         {0.3f, 1},
                                         {0.08f, 0.3f},
                                         {0.22f, 0.7f},
                                         {0.7f, 0.72f},
                                         {0.98f, 0.97f},
                                         20},
                                        // At the right, under the in-use mark (a character is in use
                                        // only once it is on the device).
                                        {0.76f, 0.1f},
                                        {0.97f, 0.68f}};

// One character of a row: icon, name, the selected border, the lock and the in-use mark; a tap reaches
// the cell's own OnClick.
CharacterSelectCell* MakeCharacterCell(const std::string& name, Transform* row, float left, float right,
                                       const CharacterCellLayout& at) {
  engine::RectTransform* root = MakePanel(name, row, {left, 0.03f}, {right, 0.97f}, kCellColor, true);
  Transform* top = root->GetTransform();
  auto* cell = root->GetGameObject()->AddComponent<CharacterSelectCell>();
  cell->gSelect = MakePanel("Selected", top, {0, 0}, {1, 1}, kSelectedBorder, false)->GetGameObject();
  cell->txtName = MakeLabel(MakeRect("Name", top, at.nameMin, at.nameMax), "", 26);
  // A served character's name carries its maker's on a second line.
  FitToBox(cell->txtName.Get(), 26);
  AddCellParts(*cell, top, at.parts);
  // A character still to fetch is fetched by its own tap.
  engine::Button* download = MakeButton("BtnDownload", top, at.downloadMin, at.downloadMax, "GET");
  FitToBox(LabelOf(download), 18);
  Bind(download, cell, "OnClickDownloadButton");
  auto* button = download->GetGameObject()->AddComponent<DownloadButtonUI>();
  engine::RectTransform* busy = MakeRect("Loading", download->GetTransform(), {0.3f, 0.05f}, {0.7f, 0.95f});
  MakeSpinner(busy);
  button->iconLoading = busy->GetGameObject();
  busy->GetGameObject()->SetActive(false);
  cell->downloadButton = button;
  download->GetGameObject()->SetActive(false);
  return cell;
}

// A hidden row template of the character lists: `cells` cells side by side.
CharacterSelectCellMulti* MakeCharacterRowTemplate(const std::string& name, Transform* templates, int cells,
                                                   const CharacterCellLayout& at) {
  engine::RectTransform* root = MakeRect(name, templates, {0, 1}, {0, 1});
  root->SetSizeDelta({660, CharacterResourceCollectionController::kRowSize});
  root->GetGameObject()->SetActive(false);
  auto* row = root->GetGameObject()->AddComponent<CharacterSelectCellMulti>();
  for (int i = 0; i < cells; ++i) {
    const float left = static_cast<float>(i) / cells;
    row->cells.emplace_back(MakeCharacterCell("Cell" + std::to_string(i), root->GetTransform(), left + 0.01f,
                                              left + 1.0f / cells - 0.01f, at));
  }
  return row;
}

struct CharacterSlot {
  const char* name;
  const char* key;
  const char* defaultId;
  const char* collection;
};

// The voice switch at the left of the shown character, hidden until a character with a voice shows: the
// note over "ON" or "OFF".
void ComposeVoiceToggle(CharacterSelect& list, Transform* screen) {
  engine::Button* button = MakeButton("BtnVoice", screen, {0.04f, 0.76f}, {0.22f, 0.87f}, "");
  auto* toggle = button->GetGameObject()->AddComponent<CharacterVoiceButton>();
  Transform* top = button->GetTransform();
  MakeMenuImage(MakeRect("Icon", top, {0.2f, 0.36f}, {0.8f, 0.94f}), "music");
  // A wide screen leaves the switch's caption band low: each word shrinks to it.
  const auto state = [top](const char* name, const char* text) {
    engine::UiText* label = MakeLabel(MakeRect(name, top, {0.05f, 0.04f}, {0.95f, 0.36f}), text, 22);
    FitToBox(label, 22);
    return label->GetGameObject();
  };
  toggle->gEnable = state("On", "ON");
  toggle->gDisable = state("Off", "OFF");
  toggle->gDisable->SetActive(false);
  Bind(button, toggle, "OnTogged");
  list.gButtonVoice = button->GetGameObject();
  button->GetGameObject()->SetActive(false);
}

// A slot's character list: the rows below, the live character (or its icon while locked) and its name
// on the clear band above.
template <class List = CharacterResourceCollectionController>
List* ComposeCharacterList(const CharacterSlot& slot, Transform* view, CharacterSelectCellMulti* row) {
  engine::RectTransform* screen = MakeRect(slot.name, view, {0, 0}, {1, kListScreenTop});
  screen->GetGameObject()->SetActive(false);
  auto* list = screen->GetGameObject()->AddComponent<List>();
  list->selectId = slot.key;
  if (slot.defaultId) list->listSpriteDefault = {slot.defaultId};
  list->collectionResourcePath = slot.collection;
  list->prefabFolder = "characters";
  engine::RectTransform* lower =
      MakePanel("ListPanel", screen->GetTransform(), {0, 0}, {1, 0.62f}, kScreenColor, true);
  ComposeListParts(*list, lower->GetTransform(), row, false);
  // The name under the tabs, the character (or its icon) below it, standing on the list. A served
  // character's name carries its maker's on a second line.
  engine::RectTransform* name =
      MakeRect("Name", screen->GetTransform(), {0.05f, kPreviewNameBottom}, {0.95f, 0.99f});
  list->tName = MakeLabel(name, "", 34);
  FitToBox(list->tName.Get(), 34);
  // A wide screen's band is low: two lines still fit at a smaller size.
  list->tName->SetMinSize(12);
  engine::RectTransform* avatar =
      MakeRect("Avatar", screen->GetTransform(), {0.3f, 0.71f}, {0.7f, kPreviewCeiling});
  auto* image = avatar->GetGameObject()->AddComponent<engine::UiImage>();
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  list->imgCharacterAvatar = image;
  list->gCharacterAvatar = avatar->GetGameObject();
  avatar->GetGameObject()->SetActive(false);
  // The shown character's skills under it, over the list's top edge; a tap tells what one does.
  list->skillContainer =
      MakeSkillRow(MakeRect("Skills", screen->GetTransform(), {0.3f, 0.63f}, {0.98f, 0.70f}),
                   screen->GetTransform(), engine::TextAnchor::MiddleRight, kSkillButtonSize);
  // World space, behind the canvas's clear band: its stand follows the band's foot at any shape, and a
  // picked character's hop back to the holder's local zero lands there.
  engine::RectTransform* foot = MakeRect("PreviewFoot", screen->GetTransform(),
                                         {0.5f, kCharacterPreviewFootY}, {0.5f, kCharacterPreviewFootY});
  GameObject* stand = GameObject::Create(std::string(slot.name) + "PreviewStand");
  auto* anchor = stand->AddComponent<WidgetWorldAnchor>();
  anchor->widget = foot;
  // A short band (a wide screen) shrinks the figure, so its head stays under the name.
  anchor->ceiling =
      MakeRect("PreviewCeiling", screen->GetTransform(), {0.5f, kPreviewCeiling}, {0.5f, kPreviewCeiling});
  GameObject* holder = GameObject::Create(std::string(slot.name) + "Preview");
  holder->GetTransform()->SetParent(stand->GetTransform(), false);
  // Hidden with its list: outside the canvas, nothing else hides it.
  holder->SetActive(false);
  list->tCharacterShow = holder->GetTransform();
  list->customScale = kCharacterPreviewScale;
  ComposeVoiceToggle(*list, screen->GetTransform());
  return list;
}

// The made characters' slot button beside the shown character: the slot's face, the next slot on a tap.
void ComposeSlotSwitch(CustomCharacterListController& made) {
  for (const char* icon :
       {"Sprites/Icons/default-dv", "Sprites/Icons/default-sk", "Sprites/Icons/default-op"})
    made.spritesIcon.push_back(engine::Resources::Load<engine::Sprite>(icon));
  engine::Button* slot = MakeButton("BtnSlot", made.GetTransform(), {0.78f, 0.76f}, {0.96f, 0.87f}, "");
  auto* face = MakeRect("Icon", slot->GetTransform(), {0.12f, 0.1f}, {0.88f, 0.9f})
                   ->GetGameObject()
                   ->AddComponent<engine::UiImage>();
  face->SetPreserveAspect(true);
  face->SetRaycastTarget(false);
  face->SetSprite(made.spritesIcon.front().Get());
  made.imgIconType = face;
  Bind(slot, &made, "OnSwitchCharacterType");
}

MapSelect* ComposeMapList(Transform* view, Transform* templates) {
  // The top of the screen is clear, so the stage preview (world space, behind the canvas) shows there.
  engine::RectTransform* screen = MakeRect("MapSelect", view, {0, 0}, {1, kListScreenTop});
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
  holder->SetActive(false);
  maps->tCharacterShow = holder->GetTransform();
  maps->isResetPosition = false;
  maps->customScale = kPreviewScale;
  return maps;
}

ListSongSelectController* ComposeSongList(Transform* view, Transform* templates) {
  engine::RectTransform* screen =
      MakePanel("SongSelect", view, {0, 0}, {1, kListScreenTop}, kScreenColor, true);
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

  CharacterSelectCellMulti* row = MakeCharacterRowTemplate(
      "CharacterRow", templates, CharacterSelectCellMulti::NUMBER_OF_CELL, kGridCell);
  static constexpr CharacterSlot kSlots[] = {{"PlayerSelect", CharacterSelect::CHARACTER_SELECT_ID_DV,
                                              "default-dv", SelectedCharacterResource::kDorvinsPath},
                                             {"CompanionSelect", CharacterSelect::CHARACTER_SELECT_ID_SK,
                                              "default-sk", SelectedCharacterResource::kSelkasPath},
                                             {"OpponentSelect", CharacterSelect::CHARACTER_SELECT_ID_OP,
                                              "default-op", SelectedCharacterResource::kOpponentsPath}};
  // The made characters are the player's, from no collection: the list reads them itself.
  static constexpr CharacterSlot kMade{"CustomCharacterSelect", CharacterSelect::CHARACTER_SELECT_ID_DV,
                                       nullptr, ""};
  CharacterResourceCollectionController* players = ComposeCharacterList(kSlots[0], top, row);
  CharacterResourceCollectionController* companions = ComposeCharacterList(kSlots[1], top, row);
  CharacterResourceCollectionController* opponents = ComposeCharacterList(kSlots[2], top, row);
  CustomCharacterListController* made = ComposeCharacterList<CustomCharacterListController>(
      kMade, top, MakeCharacterRowTemplate("MadeCharacterRow", templates, 1, kWideCell));
  ComposeSlotSwitch(*made);
  MapSelect* maps = ComposeMapList(top, templates);
  ListSongSelectController* songs = ComposeSongList(top, templates);
  view->listDorvins = players;
  view->listSelkas = companions;
  view->listOpponents = opponents;
  view->listCustomCharacter = made;
  view->listMaps = maps;
  view->listSongs = songs;

  // Two rows of tabs: the characters, stages and music over the skins.
  engine::RectTransform* strip =
      MakePanel("Tabs", top, {0, kListScreenTop + 0.01f}, {1, 0.92f}, kScreenColor, true);
  strip->GetGameObject()->AddComponent<TabController>();
  view->container = strip->GetGameObject();
  Transform* tabs = strip->GetTransform();
  struct TopTab {
    const char* name;
    const char* label;
    CharacterSelect* list;
    engine::Object* target;
    const char* opener;
  };
  const TopTab topRow[] = {{"TabPlayer", "Player", players, view, "OpenListDorvins"},
                           {"TabCompanion", "Partner", companions, companions, "SelectSK"},
                           {"TabOpponent", "Rival", opponents, opponents, "SelectOP"},
                           {"TabCustom", "Made", made, view, "OpenListCustomCharacter"},
                           {"TabMaps", "Stages", maps, view, "OpenListMaps"},
                           {"TabSongs", "Music", songs, view, "OpenListSongs"}};
  constexpr float kTabWidth = 0.98f / std::size(topRow);
  for (size_t i = 0; i < std::size(topRow); ++i) {
    const TopTab& tab = topRow[i];
    const float left = 0.01f + kTabWidth * static_cast<float>(i);
    tab.list->tabCharacter =
        MakeTab(tab.name, tab.label, tabs, {left, 0.52f}, {left + kTabWidth - 0.01f, 0.97f},
                tab.list->GetGameObject(), tab.target, tab.opener);
  }
  const SkinLists skins = ComposeSkinLists(*view, top, templates, tabs, {0.03f, 0.47f});

  std::vector<CharacterSelect*> lists = {players, companions, opponents, made, maps, songs};
  lists.insert(lists.end(), skins.lists.begin(), skins.lists.end());
  for (CharacterSelect* list : lists) list->listDisable = mainView;
  return object;
}

void RegisterCharacterViewContent() {
  engine::ComponentType::Of<CharacterSelectCell>();
  engine::ComponentType::Of<CharacterVoiceButton>();
  engine::ComponentType::Of<CharacterSelectCellMulti>();
  engine::ComponentType::Of<CharacterResourceCollectionController>();
  engine::ComponentType::Of<MapSelectCell>();
  engine::ComponentType::Of<SongSelectCell>();
  engine::ComponentType::Of<MapSelect>();
  engine::ComponentType::Of<ListSongSelectController>();
  engine::ComponentType::Of<SelectCharacterViewUI>();
  engine::ComponentType::Of<NormalPlayerUI>();
  engine::ComponentType::Of<ObjectDisplayController>();
  engine::ComponentType::Of<WidgetWorldAnchor>();
  engine::ComponentType::Of<TabHeader>();
  engine::ComponentType::Of<TabController>();
  RegisterSkinListsContent();
}

}  // namespace tapline
