#include "game/scenes/shooting_free_play_content.h"

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_mode.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/home/select_game_note_direction.h"
#include "game/menus/shooting/select_gun_controller.h"
#include "game/menus/shooting/shooting_mode_only.h"
#include "game/menus/shooting/shotting_game_song_ui.h"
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

// The chooser over the whole screen: a shade, a box with the title, the shown gun between the paging
// arrows, the guide line, the try button and the close button.
SelectGunController* ComposeGunChooser(Transform* screen) {
  engine::RectTransform* shade = MakePanel("GunChooser", screen, {0, 0}, {1, 1}, kShadeColor, true);
  auto* chooser = shade->GetGameObject()->AddComponent<SelectGunController>();
  Transform* box = MakeMenuPanel("Box", shade->GetTransform(), {0.06f, 0.24f}, {0.94f, 0.76f}, kPopupBoxColor)
                       ->GetTransform();
  engine::UiText* title = MakeLabel(MakeRect("Title", box, {0.2f, 0.86f}, {0.8f, 0.97f}), "Guns", 40);
  title->SetColor(kAccentColor);
  Bind(MakeButton("BtnClose", box, {0.84f, 0.86f}, {0.97f, 0.97f}, "x"), chooser, "Hide");
  chooser->container = MakeRect("Guns", box, {0.25f, 0.34f}, {0.75f, 0.84f})->GetTransform();
  Bind(MakeButton("BtnPrevGun", box, {0.04f, 0.5f}, {0.2f, 0.66f}, "<"), chooser, "PrevGun");
  Bind(MakeButton("BtnNextGun", box, {0.8f, 0.5f}, {0.96f, 0.66f}, ">"), chooser, "NextGun");
  engine::UiText* guide = MakeLabel(MakeRect("Guide", box, {0.05f, 0.2f}, {0.95f, 0.32f}), "", 28);
  guide->SetWrap(true);
  chooser->guideText = guide;
  engine::Button* tryGun = MakeButton("BtnSelectGun", box, {0.25f, 0.04f}, {0.75f, 0.17f}, "Try this gun");
  FitToBox(LabelOf(tryGun), 28);
  Bind(tryGun, chooser, "SelectGun");
  chooser->btnSelectGun = tryGun->GetGameObject();
  auto* config = shade->GetGameObject()->AddComponent<GunsConfig>();
  for (const char* id : kBuiltInGunIds)
    if (GunController* gun = GunsConfig::LoadTemplate(id)) config->listGuns.emplace_back(gun);
  chooser->gunsConfig = config;
  shade->GetGameObject()->SetActive(false);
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
  engine::Button* guns = MakeButton("BtnGuns", top, {0.27f, 0.712f}, {0.485f, 0.77f}, "Guns");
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
  engine::ComponentType::Of<ShootingModeOnly>();
}

}  // namespace tapline
