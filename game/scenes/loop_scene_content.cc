#include "game/scenes/loop_scene_content.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "game/catalogue/level_controller.h"
#include "game/modes/loop/character_loop_trigger.h"
#include "game/modes/loop/loop_character.h"
#include "game/modes/loop/loop_character_icon.h"
#include "game/modes/loop/loop_character_icon_drag_and_drop.h"
#include "game/modes/loop/loop_character_slot.h"
#include "game/modes/loop/loop_game_top_bar_menu_ui.h"
#include "game/modes/loop/loop_music_controller.h"
#include "game/modes/loop/loop_stage_backdrop.h"
#include "game/modes/loop/loop_time_bar_fill.h"
#include "game/modes/loop/music_loop_game_controller.h"
#include "game/scenes/banner_strip_content.h"
#include "game/scenes/loop_banner_list_content.h"
#include "game/scenes/loop_cast_dances.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::Transform;

constexpr const char* kCastPath = "Prefabs/Wumbix/LoopCast";
constexpr const char* kTopBarPath = MusicLoopGameController::kTopBarResource;
constexpr const char* kLandscapeCanvasPath = MusicLoopGameController::kLandscapeCanvasResource;

// The stage's world sizes (camera height 10 in portrait): seven slots across the width, each figure a
// little wider than its slot so that neighbours overlap and the stacking order shows.
constexpr int kSlots = 7;
constexpr float kSlotSpacing = 0.78f;
constexpr float kSlotY = 1.2f;
// Slots are drawn small so that their markers sit over the figures' heads in both layouts.
constexpr float kSlotScale = 0.2f;
constexpr float kFigureWorldScale = 0.62f;
constexpr float kMarkerY = 5;
// Drawing orders: the background, then the figures (the slots stack them from 10), the markers and bars.
constexpr int kBackgroundOrder = -100;
constexpr int kFigureOrder = 10;
constexpr int kMarkerOrder = 200;
constexpr int kBarOrder = 210;
// The backgrounds' scales that cover the portrait view (10 high) and the landscape one (13 high, 23 wide).
constexpr float kTallCover = 1.06f;
constexpr float kWideCover = 2.42f;

enum class Role { kBeat, kBass, kChords, kVoice, kSwitch };

// One character of the cast: its loops (none for the switches), its partner of the other stage state
// and what placing it does to the stage.
struct CastMember {
  const char* name;
  Role role;
  bool horror;          // belongs to the horror state
  const char* partner;  // "" for none
  bool turnsOnHorror = false;
  bool turnsOffHorror = false;
};

// In the icon list's order, which recordings index: three of each role, the switches, the horror cast.
constexpr std::array<CastMember, 18> kCast = {{
    {"Pip", Role::kBeat, false, "Skrit"},
    {"Klak", Role::kBeat, false, ""},
    {"Tamba", Role::kBeat, false, ""},
    {"Grum", Role::kBass, false, "Murk"},
    {"Dubbo", Role::kBass, false, ""},
    {"Lowe", Role::kBass, false, ""},
    {"Harpa", Role::kChords, false, "Wisp"},
    {"Kiri", Role::kChords, false, ""},
    {"Nook", Role::kChords, false, ""},
    {"Lali", Role::kVoice, false, "Wail"},
    {"Oona", Role::kVoice, false, ""},
    {"Sef", Role::kVoice, false, ""},
    {"Moth", Role::kSwitch, false, "", true, false},
    {"Dawnie", Role::kSwitch, true, "", false, true},
    {"Skrit", Role::kBeat, true, "Pip"},
    {"Murk", Role::kBass, true, "Grum"},
    {"Wisp", Role::kChords, true, "Harpa"},
    {"Wail", Role::kVoice, true, "Lali"},
}};
// The two characters whose second entries sit in the stage's ad icons.
constexpr std::array<const char*, 2> kAdsIcons = {"Klak", "Nook"};
// The horror partners come with their normal characters' icons; these take no icon of their own.
bool HasIcon(const CastMember& member) {
  return !member.horror || member.role == Role::kSwitch;
}

constexpr float kNormalLoop = 4.8f, kHorrorLoop = 6.8f;

engine::Sprite* LoopSprite(const std::string& name) {
  engine::Sprite* sprite = engine::Resources::Load<engine::Sprite>("Sprites/Loop/" + name).Get();
  if (!sprite) engine::Log::Error("Loop stage: the picture " + name + " does not load");
  return sprite;
}

GameObject* Drawn(const std::string& name, Transform* parent, engine::Vector3 at, engine::Sprite* sprite,
                  float scale, int order) {
  GameObject* object = GameObject::Create(name);
  object->GetTransform()->SetParent(parent, false);
  object->GetTransform()->SetLocalPosition(at);
  object->GetTransform()->SetLocalScale({scale, scale, 1});
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite);
  renderer->SetSortingOrder(order);
  return object;
}

// Every character of the stage, inactive, paired with its partner: slots place copies of them.
GameObject* ComposeCast() {
  GameObject* root = GameObject::Create("LoopCast");
  std::vector<LoopCharacter*> made;
  for (const CastMember& member : kCast) {
    LoopCharacter* character =
        MakeLoopCastCharacter(member.name, root->GetTransform(), member.horror, member.role != Role::kSwitch);
    character->isTurnOnHorror = member.turnsOnHorror;
    character->isTurnOffHorror = member.turnsOffHorror;
    made.push_back(character);
  }
  for (size_t i = 0; i < kCast.size(); ++i)
    for (size_t j = 0; j < kCast.size(); ++j)
      if (std::string_view(kCast[i].partner) == kCast[j].name) made[i]->swapCharacter = made[j];
  // What an empty slot shows, in either state.
  LoopCharacter* pedestal = MakeLoopCastCharacter("pedestal", root->GetTransform(), false, false, false);
  LoopCharacter* dark = MakeLoopCastCharacter("pedestal horror", root->GetTransform(), true, false, false);
  pedestal->GetGameObject()->SetName("Pedestal");
  dark->GetGameObject()->SetName("PedestalHorror");
  pedestal->swapCharacter = dark;
  dark->swapCharacter = pedestal;
  return root;
}

LoopCharacter* CastCharacter(const std::string& name) {
  const GameObject* cast = engine::Templates::Load(kCastPath);
  if (!cast) return nullptr;
  for (int i = 0; i < cast->GetTransform()->ChildCount(); ++i) {
    GameObject* child = cast->GetTransform()->GetChild(i)->GetGameObject();
    if (child->Name() == name) return child->GetComponent<LoopCharacter>();
  }
  return nullptr;
}

// A slot's wait bar: a track and a fill that a slider drives, under the new character's feet.
GameObject* ComposeTimeBar() {
  GameObject* root = GameObject::Create("TimeBarCanvas");
  GameObject* bar = GameObject::Create("Bar");
  bar->GetTransform()->SetParent(root->GetTransform(), false);
  bar->GetTransform()->SetLocalPosition({0, -18, 0});
  auto* slider = bar->AddComponent<engine::Slider>();
  slider->SetMinValue(0);
  slider->SetMaxValue(1);
  constexpr float kBarScale = 60;
  Drawn("Track", bar->GetTransform(), {}, LoopSprite("wait bar"), kBarScale, kBarOrder);
  GameObject* fill =
      Drawn("Fill", bar->GetTransform(), {}, LoopSprite("wait bar fill"), kBarScale, kBarOrder + 1);
  auto* driver = bar->AddComponent<LoopTimeBarFill>();
  driver->slider = slider;
  driver->fill = fill->GetTransform();
  driver->width = 1.2f * kBarScale;
  bar->SetActive(false);
  return root;
}

// The layer a dragged icon's picture follows the finger on.
GameObject* ComposeDragLayer() {
  engine::RectTransform* root = MakeRect("LoopCharacterIconDragAndDrop", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f});
  auto* layer = root->GetGameObject()->AddComponent<LoopCharacterIconDragAndDrop>();
  engine::RectTransform* picture = MakeRect("DraggedIcon", root->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f});
  picture->SetSizeDelta({124, 124});
  auto* image = picture->GetGameObject()->AddComponent<engine::UiImage>();
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  layer->iconImage = image;
  picture->GetGameObject()->SetActive(false);
  return root->GetGameObject();
}

// The bar's strips and tiles have fixed sizes in canvas units, so the bar looks the same on the portrait
// canvas and across the wider landscape one.
constexpr float kStripHeight = 96;
constexpr float kTileWidth = 124;
constexpr float kTileGap = 8;

// A strip across the top of the parent, `top` units down.
engine::RectTransform* Strip(const std::string& name, Transform* parent, float top, engine::Color fallback) {
  engine::RectTransform* strip = MakeMenuPanel(name, parent, {0, 1}, {1, 1}, fallback);
  strip->SetOffsetMin({0, -top - kStripHeight});
  strip->SetOffsetMax({0, -top});
  return strip;
}

// Places the rect `width` units wide at `x` from the strip's left edge (or its right edge when `x` is
// negative), inset from its top and bottom.
void PlaceInStrip(engine::RectTransform* rect, float x, float width) {
  const bool fromRight = x < 0;
  rect->SetAnchorMin({fromRight ? 1.0f : 0.0f, 0});
  rect->SetAnchorMax({fromRight ? 1.0f : 0.0f, 1});
  const float left = fromRight ? x - width : x;
  rect->SetOffsetMin({left, 6});
  rect->SetOffsetMax({left + width, -6});
}

// A tile of the bar in place `slot` from the left, with a picture of the menu kit ("Sprites/Ui/<picture>")
// over its caption.
GameObject* BarButton(const std::string& name, Transform* parent, int slot, const std::string& label,
                      const std::string& picture, LoopGameTopBarMenuUI* bar, const std::string& operation) {
  engine::Button* button = MakeIconTile(name, parent, {0, 0}, {0, 1}, label, "Sprites/Ui/" + picture);
  PlaceInStrip(engine::RectTransform::Of(*button->GetGameObject()),
               kTileGap + static_cast<float>(slot) * (kTileWidth + kTileGap), kTileWidth);
  Bind(button, bar, operation);
  return button->GetGameObject();
}

// The top bar: a collapsed strip (menu, song title, the loop ring), the opened menu (back, restart, rotate,
// close) and the record bar under it. It fills the safe area it is put in.
GameObject* ComposeTopBar() {
  engine::RectTransform* root = MakeRect("WumbixGameUI", nullptr, {0, 0}, {1, 1});
  auto* bar = root->GetGameObject()->AddComponent<LoopGameTopBarMenuUI>();
  Transform* top = root->GetTransform();

  engine::RectTransform* collapsed = Strip("TopBar", top, 0, kPopupBoxColor);
  bar->topBar = collapsed->GetGameObject();
  BarButton("BtnMenu", collapsed->GetTransform(), 0, "Menu", "loop menu", bar, "ShowTopBarMenu");
  const LevelController* level = LevelController::ins.Get();
  const SongPtr song = level ? level->GetCurrentSong() : nullptr;
  engine::RectTransform* titleRect = MakeRect("Title", collapsed->GetTransform(), {0, 0}, {1, 1});
  titleRect->SetOffsetMin({kTileWidth + 2 * kTileGap, 8});
  titleRect->SetOffsetMax({-(kStripHeight + 2 * kTileGap), -8});
  engine::UiText* title = MakeLabel(titleRect, "", 38);
  title->SetText(song ? song->songName : "");
  bar->title = title;
  title->SetBold(true);
  FitToBox(title, 38);
  engine::RectTransform* ring = MakeRect("LoopRing", collapsed->GetTransform(), {1, 0}, {1, 1});
  PlaceInStrip(ring, -kTileGap, kStripHeight - 12);
  auto* back = ring->GetGameObject()->AddComponent<engine::UiImage>();
  back->SetSprite(LoopSprite("time ring"));
  back->SetPreserveAspect(true);
  back->SetRaycastTarget(false);
  auto* fill = MakeRect("Fill", ring->GetTransform(), {0, 0}, {1, 1})
                   ->GetGameObject()
                   ->AddComponent<engine::UiImage>();
  fill->SetSprite(LoopSprite("time ring fill"));
  fill->SetPreserveAspect(true);
  fill->SetRaycastTarget(false);
  fill->SetType(engine::ImageType::Filled);
  fill->SetFillMethod(engine::FillMethod::Radial360);
  fill->SetFillAmount(0);
  bar->timeBar = fill;

  engine::RectTransform* menu = Strip("TopBarMenu", top, 0, kPopupBoxColor);
  bar->topBarMenu = menu->GetGameObject();
  Transform* row = menu->GetTransform();
  BarButton("BtnBack", row, 0, "Back", "back", bar, "OnClickButtonBack");
  BarButton("BtnRestart", row, 1, "Restart", "loop restart", bar, "OnClickButtonRestart");
  bar->buttonRotateScreen =
      BarButton("BtnRotate", row, 2, "Rotate", "loop rotate", bar, "OnClickButtonRotateScreen");
  BarButton("BtnMiniGames", row, 3, "Games", "star", bar, "OnClickButtonMiniGames");
  engine::Button* close = MakeButton("BtnClose", row, {1, 0}, {1, 1}, "X");
  PlaceInStrip(engine::RectTransform::Of(*close->GetGameObject()), -kTileGap, kStripHeight - 12);
  Bind(close, bar, "HideTopBarMenu");
  menu->GetGameObject()->SetActive(false);

  engine::RectTransform* records = Strip("RecordBar", top, kStripHeight + 4, kCellColor);
  bar->recordBarMenu = records->GetGameObject();
  Transform* line = records->GetTransform();
  bar->buttonRecord = BarButton("BtnRecord", line, 0, "Record", "loop record", bar, "OnStartRecord");
  bar->buttonStopRecord = BarButton("BtnStopRecord", line, 0, "Stop", "loop stop", bar, "OnStopRecord");
  bar->buttonPreviewRecord = BarButton("BtnPreview", line, 0, "Preview", "play", bar, "OnPreviewRecord");
  bar->buttonStopPreviewRecord =
      BarButton("BtnStopPreview", line, 0, "Stop", "loop stop", bar, "OnStopPreviewRecord");
  bar->buttonSaveRecord = BarButton("BtnSave", line, 1, "Save", "loop save", bar, "OnSaveRecord");
  bar->buttonDeleteRecord = BarButton("BtnDelete", line, 2, "Delete", "loop delete", bar, "OnDeleteRecord");
  bar->buttonShareRecord = BarButton("BtnShare", line, 3, "Share", "loop share", bar, "OnShareRecord");
  engine::RectTransform* timeRect = MakeRect("Time", line, {1, 0}, {1, 1});
  PlaceInStrip(timeRect, -kTileGap, 190);
  engine::UiText* time = MakeLabel(timeRect, "", 34);
  time->SetText("00:00/00:00");
  time->SetBold(true);
  FitToBox(time, 34);
  bar->timeRecordTxt = time;
  for (GameObject* hidden :
       {bar->buttonRecord.Get(), bar->buttonStopRecord.Get(), bar->buttonPreviewRecord.Get(),
        bar->buttonStopPreviewRecord.Get(), bar->buttonSaveRecord.Get(), bar->buttonDeleteRecord.Get(),
        bar->buttonShareRecord.Get(), time->GetGameObject(), records->GetGameObject()})
    hidden->SetActive(false);
  return root->GetGameObject();
}

// An icon list entry: a round frame that takes touches, the character's icon and its name.
LoopCharacterIcon* MakeIcon(const CastMember& member, Transform* parent) {
  LoopCharacterIcon* icon =
      MakeLoopIconEntry(std::string("Icon") + member.name, parent, {0.04f, 0.22f}, {0.96f, 1});
  icon->character = CastCharacter(member.name);
  icon->icon->SetSprite(LoopSprite(std::string(member.name) + " icon off"));
  engine::UiText* name =
      MakeLabel(MakeRect("Name", icon->GetTransform(), {0, 0}, {1, 0.22f}), member.name, 22);
  name->SetRaycastTarget(false);
  icon->caption = name;
  return icon;
}

// The banner a combination trigger shows for two seconds.
GameObject* MakeComboBanner(const std::string& name, Transform* safeArea, const std::string& text) {
  engine::RectTransform* rect = MakeRect(name, safeArea, {0.1f, 0.7f}, {0.9f, 0.76f});
  rect->GetGameObject()->SetTag("LayerSkip");
  engine::UiText* label = MakeLabel(rect, text, 48);
  label->SetBold(true);
  label->SetColor(kAccentColor);
  label->SetOutlineDistance(2);
  label->SetRaycastTarget(false);
  auto* hide = rect->GetGameObject()->AddComponent<LogicTrigger>();
  hide->delayTime_5_3 = 2;
  hide->OnEnableEvent.AddPersistentListener(
      {engine::Ref<engine::Object>(rect->GetGameObject()), "SetActive", engine::Argument(false)});
  rect->GetGameObject()->SetActive(false);
  return rect->GetGameObject();
}

CharacterLoopTrigger* MakeTrigger(const std::string& name, Transform* parent, GameObject* banner) {
  GameObject* object = GameObject::Create(name);
  object->GetTransform()->SetParent(parent, false);
  auto* trigger = object->AddComponent<CharacterLoopTrigger>();
  trigger->OnTrigger.AddPersistentListener(
      {engine::Ref<engine::Object>(banner), "SetActive", engine::Argument(true)});
  return trigger;
}

// A masked view over the rect, scrolling along one axis, with its content.
engine::ScrollRect* MakeIconView(engine::Transform* parent, engine::Vector2 anchorMin,
                                 engine::Vector2 anchorMax, bool vertical, engine::RectTransform* content) {
  engine::RectTransform* view = MakeRect("IconList", parent, anchorMin, anchorMax);
  view->GetGameObject()->AddComponent<engine::RectMask2D>();
  auto* scroll = view->GetGameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetHorizontal(!vertical);
  scroll->SetVertical(vertical);
  scroll->SetViewport(view);
  content->GetTransform()->SetParent(view->GetTransform(), false);
  scroll->SetContent(content);
  return scroll;
}

// Lays the rect's icons out side by side at their own sizes.
void LayOutIconsInARow(engine::RectTransform* rect, engine::TextAnchor alignment) {
  auto* line = rect->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  line->SetSpacing(20);
  line->SetChildAlignment(alignment);
  line->SetChildForceExpandWidth(false);
  line->SetChildForceExpandHeight(false);
}

// The stage of the loop song: the controller with the slots (its first child, which the landscape layout
// enlarges), the clock, both states' backgrounds and the combination triggers; beside it the screen's
// canvas with the icon list, which the set-up completes with the top bar and the drag layer.
GameObject* ComposeLoopStage() {
  GameObject* root = GameObject::Create("LoopStage");
  root->SetActive(false);
  GameObject* hub = GameObject::Create("MusicLoopGame");
  hub->GetTransform()->SetParent(root->GetTransform(), false);
  auto* controller = hub->AddComponent<MusicLoopGameController>();

  GameObject* map = GameObject::Create("Map");
  map->GetTransform()->SetParent(hub->GetTransform(), false);
  LoopCharacter* pedestal = CastCharacter("Pedestal");
  engine::Sprite* marker = LoopSprite("slot arrow");
  for (int i = 0; i < kSlots; ++i) {
    GameObject* object = GameObject::Create("Slot" + std::to_string(i));
    object->GetTransform()->SetParent(map->GetTransform(), false);
    object->GetTransform()->SetLocalPosition({kSlotSpacing * static_cast<float>(i - kSlots / 2), kSlotY, 0});
    object->GetTransform()->SetLocalScale({kSlotScale, kSlotScale, 1});
    object->AddComponent<engine::BoxCollider2D>()->SetSize({kSlotSpacing / kSlotScale, 1.6f / kSlotScale});
    auto* slot = object->AddComponent<LoopCharacterSlot>();
    slot->defaultCharacter = pedestal;
    slot->offsetPosition = {0, -0.7f / kSlotScale, 0};
    GameObject* selected =
        Drawn("Selected", object->GetTransform(), {0, kMarkerY, 0}, marker, 3, kMarkerOrder);
    // The first slot takes the first tapped character.
    selected->SetActive(i == 0);
    slot->gSelected = selected;
    controller->loopCharacterSlots.emplace_back(slot);
  }

  GameObject* clockObject = GameObject::Create("LoopClock");
  clockObject->GetTransform()->SetParent(hub->GetTransform(), false);
  auto* clock = clockObject->AddComponent<LoopMusicController>();
  clock->SetDefaultTimeLoop(kNormalLoop);
  clock->SetDefaultTimeLoopHorror(kHorrorLoop);
  controller->loopMusicController = clock;

  // Both states' backgrounds for both screen shapes, each covering the camera's view in its layout.
  auto* backdrop = hub->AddComponent<LoopStageBackdrop>();
  const auto background = [&](const std::string& name, const std::string& picture, float cover) {
    GameObject* drawn = Drawn(name, hub->GetTransform(), {}, LoopSprite(picture), cover, kBackgroundOrder);
    drawn->SetActive(false);
    return drawn;
  };
  backdrop->normalTall = background("Background", "stage", kTallCover);
  backdrop->horrorTall = background("BackgroundHorror", "stage horror", kTallCover);
  backdrop->normalWide = background("BackgroundWide", "stage wide", kWideCover);
  backdrop->horrorWide = background("BackgroundWideHorror", "stage wide horror", kWideCover);

  // Over the container's own title, which the top bar shows.
  engine::Canvas* canvas = MakeScreenCanvas("LoopCanvas", 1);
  canvas->GetTransform()->SetParent(root->GetTransform(), false);
  // The icons stand on the bottom banner's strip.
  Transform* safeArea = MakeScreenArea(canvas);
  engine::RectTransform* icons = MakeMenuPanel("Icons", safeArea, {0, 0}, {1, 0.42f}, kPopupBoxColor);
  engine::RectTransform* content = MakeRect("Content", nullptr, {0, 1}, {1, 1});
  MakeIconView(icons->GetTransform(), {0.02f, 0.03f}, {0.98f, 0.97f}, true, content);
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 3 * 140.0f});
  auto* column = content->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->SetSpacing(6);
  column->SetChildControlHeight(false);
  column->SetChildForceExpandHeight(false);
  constexpr int kColumns = 5;
  engine::RectTransform* row = nullptr;
  int inRow = kColumns;
  for (const CastMember& member : kCast) {
    if (!HasIcon(member)) continue;
    if (inRow == kColumns) {
      row = MakeRect("Row", content->GetTransform(), {0, 1}, {1, 1});
      row->SetSizeDelta({0, 132});
      LayOutIconsInARow(row, engine::TextAnchor::MiddleCenter);
      inRow = 0;
    }
    MakeIcon(member, row->GetTransform());
    ++inRow;
  }
  // The entries an ad would unlock: kept out of the list that recordings index, and hidden, since this
  // build offers no such unlock.
  engine::RectTransform* adsRow = MakeRect("IconsAds", content->GetTransform(), {0, 1}, {1, 1});
  adsRow->SetSizeDelta({0, 132});
  LayOutIconsInARow(adsRow, engine::TextAnchor::MiddleCenter);
  for (const CastMember& member : kCast)
    if (std::string_view(member.name) == kAdsIcons[0] || std::string_view(member.name) == kAdsIcons[1])
      MakeIcon(member, adsRow->GetTransform());
  adsRow->GetGameObject()->SetActive(false);

  // Combinations that show: the whole band, two singers side by side, and a busy stage.
  engine::GameObject* triggers = GameObject::Create("Triggers");
  triggers->GetTransform()->SetParent(hub->GetTransform(), false);
  triggers->AddComponent<CharacterLoopTriggerManager>();
  MakeTrigger("FullBand", triggers->GetTransform(), MakeComboBanner("FullBandBanner", safeArea, "Full band!"))
      ->tags = {"Pip", "Grum", "Harpa", "Lali"};
  CharacterLoopTrigger* duet =
      MakeTrigger("Duet", triggers->GetTransform(), MakeComboBanner("DuetBanner", safeArea, "Duet!"));
  duet->tag1 = "Lali";
  duet->tag2 = "Oona";
  duet->indexRange = 1;
  MakeTrigger("Busy", triggers->GetTransform(), MakeComboBanner("BusyBanner", safeArea, "On a roll!"))
      ->characterAddCount = 10;
  return root;
}

// The landscape screen's canvas: the icon list runs along the bottom, right of the stage's feet.
GameObject* ComposeLandscapeCanvas() {
  engine::Canvas* canvas = engine::Canvas::CreateOverlay("WumbixCanvasLandscape", {1280, 720});
  Transform* safeArea = MakeRect("SafeArea", canvas->GetTransform(), {0, 0}, {1, 1})->GetTransform();
  engine::RectTransform* strip = MakeMenuPanel("IconStrip", safeArea, {0, 0}, {1, 0.27f}, kPopupBoxColor);
  engine::RectTransform* content = MakeRect("WumbixLandscapeIconContent", nullptr, {0, 0}, {0, 1});
  MakeIconView(strip->GetTransform(), {0.01f, 0.04f}, {0.99f, 0.96f}, false, content);
  content->SetPivot({0, 0.5f});
  content->SetSizeDelta({16 * 128.0f, 0});
  LayOutIconsInARow(content, engine::TextAnchor::MiddleLeft);
  return canvas->GetGameObject();
}

}  // namespace

// A figure standing on its foot point, with the icons of its list entry and, unless it is a switch, its
// two loops.
LoopCharacter* MakeLoopCastCharacter(const std::string& name, Transform* parent, bool horror, bool withMusic,
                                     bool withIcons) {
  GameObject* object = GameObject::Create(name);
  object->GetTransform()->SetParent(parent, false);
  Drawn(kLoopFigurePath, object->GetTransform(), {}, LoopSprite(name), 1, kFigureOrder);
  object->SetActive(false);
  auto* character = object->AddComponent<LoopCharacter>();
  character->isGlitch = horror;
  character->customScale = {kFigureWorldScale / kSlotScale, kFigureWorldScale / kSlotScale, 1};
  if (withIcons) {
    character->icon = LoopSprite(name + " icon");
    character->iconDie = LoopSprite(name + " icon off");
  }
  character->hasShadow = false;
  GameObject* foot = GameObject::Create("Foot");
  foot->GetTransform()->SetParent(object->GetTransform(), false);
  foot->GetTransform()->SetLocalPosition({0, -1.22f, 0});
  character->footTranform = foot->GetTransform();
  if (withMusic) {
    MusicLoopData music;
    music.timeLoop = horror ? kHorrorLoop : kNormalLoop;
    for (int clip = 1; clip <= 2; ++clip) {
      engine::Ref<engine::AudioClip> loaded =
          engine::Resources::Load<engine::AudioClip>("Audio/Loops/" + name + std::to_string(clip));
      if (!loaded.Get())
        engine::Log::Error("Loop stage: the loop " + name + std::to_string(clip) + " does not load");
      music.musicLoops.push_back(loaded);
    }
    character->musicLoop = music;
    AddLoopDances(*character, music.timeLoop);
  }
  return character;
}

LoopCharacterIcon* MakeLoopIconEntry(const std::string& name, Transform* parent, engine::Vector2 pictureMin,
                                     engine::Vector2 pictureMax) {
  engine::RectTransform* root = MakeRect(name, parent, {0, 0}, {0, 0});
  root->SetSizeDelta({108, 132});
  auto* layout = root->GetGameObject()->AddComponent<engine::LayoutElement>();
  layout->SetPreferredWidth(108);
  layout->SetPreferredHeight(132);
  auto* frame = root->GetGameObject()->AddComponent<engine::UiImage>();
  frame->SetColor({1, 1, 1, 0.01f});
  auto* icon = root->GetGameObject()->AddComponent<LoopCharacterIcon>();
  auto* picture = MakeRect("Picture", root->GetTransform(), pictureMin, pictureMax)
                      ->GetGameObject()
                      ->AddComponent<engine::UiImage>();
  picture->SetPreserveAspect(true);
  picture->SetRaycastTarget(false);
  icon->icon = picture;
  auto* button = root->GetGameObject()->AddComponent<engine::Button>();
  button->SetTargetGraphic(frame);
  Bind(button, icon, "OnClick");
  return icon;
}

void RegisterLoopContent() {
  RegisterLoopBannerListContent();
  engine::ComponentType::Of<LoopGameTopBarMenuUI>();
  engine::ComponentType::Of<LoopTimeBarFill>();
  engine::ComponentType::Of<LoopStageBackdrop>();
  engine::Templates::Register(kCastPath, ComposeCast);
  engine::Templates::Register(LoopCharacterSlot::kTimeBarResource, ComposeTimeBar);
  engine::Templates::Register(LoopCharacterIconDragAndDrop::kResource, ComposeDragLayer);
  engine::Templates::Register(kTopBarPath, ComposeTopBar);
  engine::Templates::Register(kLandscapeCanvasPath, ComposeLandscapeCanvas);
  engine::Templates::Register("maps/" + std::string(kLoopSongId), ComposeLoopStage);
}

}  // namespace tapline
