#include "game/scenes/shooting_free_play_content.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/platform/screen.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_mode.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/home/select_game_note_direction.h"
#include "game/menus/shooting/select_gun_controller.h"
#include "game/menus/shooting/shooting_mode_only.h"
#include "game/menus/shooting/shotting_game_song_ui.h"
#include "game/menus/shooting/weapon_select.h"
#include "game/scenes/mode_select_content.h"
#include "game/scenes/note_direction_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/scenes/shooting_scene_content.h"
#include "game/scenes/song_option_popup_content.h"

namespace tapline {
namespace {

using engine::Transform;

SongUI* AddShootingCell(engine::GameObject& row) {
  return row.AddComponent<ShottingGameSongUI>();
}

// A panel of the shooting list over the whole screen: a shade holding the panel's component, and a box with
// the title and the close button that calls `close`. The panel starts hidden.
template <class Panel>
std::pair<Panel*, Transform*> ComposePanelBox(Transform* screen, const std::string& name,
                                              const std::string& title, const std::string& close) {
  engine::RectTransform* shade = MakePanel(name, screen, {0, 0}, {1, 1}, kShadeColor, true);
  auto* panel = shade->GetGameObject()->AddComponent<Panel>();
  // On a wide screen the box keeps the near-square shape it has on a phone held upright, so its cells and
  // buttons keep theirs.
  const bool wide = engine::Screen::IsWide();
  Transform* box =
      MakeMenuPanel("Box", shade->GetTransform(),
                    wide ? engine::Vector2{0.29f, 0.2f} : engine::Vector2{0.06f, 0.24f},
                    wide ? engine::Vector2{0.71f, 0.94f} : engine::Vector2{0.94f, 0.76f}, kPopupBoxColor)
          ->GetTransform();
  engine::UiText* heading = MakeLabel(MakeRect("Title", box, {0.2f, 0.86f}, {0.8f, 0.97f}), title, 40);
  heading->SetColor(kAccentColor);
  FitToBox(heading, 40);
  Bind(MakeButton("BtnClose", box, {0.84f, 0.86f}, {0.97f, 0.97f}, "x"), panel, close);
  shade->GetGameObject()->SetActive(false);
  return {panel, box};
}

// The weapons of the weapon panel: the first is the player's from the start, the others unlock by a
// rewarded ad (no price) or with coins; each is drawn as one of the guns.
struct WeaponLook {
  const char* id;
  const char* picture;
  int coin;
};
constexpr std::array<WeaponLook, 3> kWeapons{{{"Spark-Blaster", "Sprites/Shooting/gun-1", 0},
                                              {"Comet-Rifle", "Sprites/Shooting/gun-2", 0},
                                              {"Nova-Cannon", "Sprites/Shooting/gun-3", 300}}};

// A cell: the weapon's picture (its model, named by the weapon's id), the selection frame, the lock and the
// in-use tag; a tap selects it.
void ComposeWeaponCell(WeaponSelect* panel, Transform* row, size_t index) {
  const WeaponLook& look = kWeapons[index];
  const float from = static_cast<float>(index) / kWeapons.size();
  const float to = static_cast<float>(index + 1) / kWeapons.size();
  engine::Button* button =
      MakeButton(std::string("Cell") + look.id, row, {from + 0.02f, 0.12f}, {to - 0.02f, 1}, "");
  auto* cell = button->GetGameObject()->AddComponent<WeaponSelectCell>();
  Transform* self = button->GetTransform();
  // The selection mark: a bar under the cell.
  cell->gSelect =
      MakePanel("Select", self, {0.1f, -0.12f}, {0.9f, -0.05f}, kAccentColor, false)->GetGameObject();
  engine::RectTransform* model = MakeRect(look.id, self, {0.25f, 0.22f}, {0.75f, 0.95f});
  MakeSpriteImage(model, look.picture);
  cell->weaponModel = model->GetGameObject();
  engine::RectTransform* lock = MakeRect("Lock", self, {0.62f, 0.62f}, {0.95f, 0.95f});
  MakeMenuImage(lock, "lock");
  cell->gLock = lock->GetGameObject();
  engine::UiText* inUse = MakeLabel(MakeRect("InUse", self, {0.05f, 0.03f}, {0.95f, 0.22f}), "IN USE", 22);
  inUse->SetBold(true);
  inUse->SetOutlineDistance(2);
  FitToBox(inUse, 22);
  cell->gInUse = inUse->GetGameObject();
  cell->coin = look.coin;
  cell->BGSelect = panel;
  Bind(button, cell, "OnClick");
}

// The weapon panel: the selected weapon shown large with its name, the row of weapons, and the one button
// that applies to it (use, unlock by an ad, unlock with coins).
WeaponSelect* ComposeWeaponSelect(Transform* screen) {
  auto [panel, box] = ComposePanelBox<WeaponSelect>(screen, "WeaponSelect", "Weapons", "Close");
  panel->tWeaponShow = MakeRect("Preview", box, {0.3f, 0.58f}, {0.7f, 0.85f})->GetTransform();
  panel->tName = MakeLabel(MakeRect("Name", box, {0.1f, 0.5f}, {0.9f, 0.58f}), "", 30);
  FitToBox(panel->tName.Get(), 30);
  engine::RectTransform* view = MakeRect("Weapons", box, {0.04f, 0.2f}, {0.96f, 0.47f});
  view->GetGameObject()->AddComponent<engine::RectMask2D>();
  auto* scroll = view->GetGameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetVertical(false);
  scroll->SetViewport(view);
  engine::RectTransform* row = MakeRect("Row", view->GetTransform(), {0, 0}, {1, 1});
  scroll->SetContent(row);
  panel->scrollRect = scroll;
  panel->tParentIcon = row->GetTransform();
  for (size_t index = 0; index < kWeapons.size(); ++index)
    ComposeWeaponCell(panel, row->GetTransform(), index);
  panel->listDefault = {kWeapons.front().id};

  engine::Button* use = MakeButton("BtnUse", box, {0.25f, 0.04f}, {0.75f, 0.16f}, "Use");
  Bind(use, panel, "OnPreviewUse");
  panel->gButtonUse = use->GetGameObject();
  engine::Button* byAd =
      MakeButton("BtnUnlockAds", box, {0.25f, 0.04f}, {0.75f, 0.16f}, "Watch ad to unlock");
  FitToBox(LabelOf(byAd), 28);
  Bind(byAd, panel, "OnPreviewUnlockWithAds");
  panel->gButtonUnlockAds = byAd->GetGameObject();
  engine::Button* byCoin = MakeButton("BtnUnlockCoin", box, {0.25f, 0.04f}, {0.75f, 0.16f}, "");
  MakeMenuImage(MakeRect("Coin", byCoin->GetTransform(), {0.08f, 0.15f}, {0.26f, 0.85f}), "coin");
  panel->tCoinNumber = MakeLabel(MakeRect("Price", byCoin->GetTransform(), {0.3f, 0}, {0.95f, 1}), "", 30);
  Bind(byCoin, panel, "OnUnlockWithCoin");
  panel->gButtonUnlockCoin = byCoin->GetGameObject();
  for (engine::Button* button : {use, byAd, byCoin}) button->GetGameObject()->SetActive(false);
  return panel;
}

// The gun chooser: the shown gun between the paging arrows, the guide line, and the try button beside the
// one that opens the weapon panel.
SelectGunController* ComposeGunChooser(Transform* screen) {
  auto [chooser, box] = ComposePanelBox<SelectGunController>(screen, "GunChooser", "Guns", "Hide");
  chooser->container = MakeRect("Guns", box, {0.25f, 0.34f}, {0.75f, 0.84f})->GetTransform();
  Bind(MakeButton("BtnPrevGun", box, {0.04f, 0.5f}, {0.2f, 0.66f}, "<"), chooser, "PrevGun");
  Bind(MakeButton("BtnNextGun", box, {0.8f, 0.5f}, {0.96f, 0.66f}, ">"), chooser, "NextGun");
  engine::UiText* guide = MakeLabel(MakeRect("Guide", box, {0.05f, 0.2f}, {0.95f, 0.32f}), "", 28);
  guide->SetWrap(true);
  chooser->guideText = guide;
  engine::Button* tryGun = MakeButton("BtnSelectGun", box, {0.05f, 0.04f}, {0.48f, 0.17f}, "Try this gun");
  FitToBox(LabelOf(tryGun), 28);
  Bind(tryGun, chooser, "SelectGun");
  chooser->btnSelectGun = tryGun->GetGameObject();
  engine::Button* weapons = MakeButton("BtnWeapons", box, {0.52f, 0.04f}, {0.95f, 0.17f}, "Weapons");
  FitToBox(LabelOf(weapons), 28);
  Bind(weapons, ComposeWeaponSelect(screen), "Open");
  auto* config = chooser->GetGameObject()->AddComponent<GunsConfig>();
  for (const char* id : kBuiltInGunIds)
    if (GunController* gun = GunsConfig::LoadTemplate(id)) config->listGuns.emplace_back(gun);
  chooser->gunsConfig = config;
  return chooser;
}

}  // namespace

SelectGunController* ComposeShootingFreePlay(FreePlayController* freePlay) {
  Transform* top = freePlay->GetTransform();
  ListSongController* list = freePlay->listSongController.Get();
  FreePlaySetting ordinary;
  ordinary.gameMode = GameMode::FreePlay;
  ordinary.songTemplate = list->songTemplate;
  ordinary.songTemplateNew = list->songTemplateNew;
  ordinary.songAdsTemplate = list->songAdsTemplate;
  ordinary.textNoticeSongTemplate = list->textNoticeSongTemplate;

  SongUI* row = MakeSongTemplate(top->Find(kTemplatesHolder), &AddShootingCell);
  // The row carries the direction tabs as every song row does; it hides them.
  row->selectGameNoteDirection = MakeNoteDirection(row->unlockGroup->GetTransform());
  AddSongRowDownloadAndOptions(row);
  FreePlaySetting shooting = ordinary;
  shooting.gameMode = GameMode::FreePlayShottingGame;
  shooting.songTemplate = row;
  shooting.songTemplateNew = row;
  shooting.songAdsTemplate = row;
  freePlay->freePlaySettings.push_back(ordinary);
  freePlay->freePlaySettings.push_back(shooting);

  // In the boost row, in the place of the ghost-tap boost, which the shooting mode does not offer.
  engine::Transform* ghostTap = top->Find("ItemPanel/BoostItems/BtnBoostGhostTap");
  const engine::RectTransform* place = engine::RectTransform::Of(*ghostTap->GetGameObject());
  engine::Button* guns =
      MakeButton("BtnGuns", ghostTap->Parent(), place->AnchorMin(), place->AnchorMax(), "Guns");
  FitToBox(LabelOf(guns), 28);
  SelectGunController* chooser = ComposeGunChooser(top);
  Bind(guns, chooser, "Show");
  engine::GameObject* holder = MakeRect("ShootingParts", top, {0, 0}, {0, 0})->GetGameObject();
  holder->AddComponent<ShootingModeOnly>()->shown = {engine::Ref<engine::GameObject>(guns->GetGameObject())};
  return chooser;
}

void RegisterShootingFreePlayContent() {
  engine::ComponentType::Of<ShottingGameSongUI>();
  engine::ComponentType::Of<SelectGunController>();
  engine::ComponentType::Of<WeaponSelect>();
  engine::ComponentType::Of<WeaponSelectCell>();
  engine::ComponentType::Of<ShootingModeOnly>();
}

}  // namespace tapline
