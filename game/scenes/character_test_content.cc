#include "game/scenes/character_test_content.h"

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/data_assets.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/character_test/character_test_song_ui.h"
#include "game/menus/character_test/character_test_song_ui_v2.h"
#include "game/menus/home/character_detail_ui.h"
#include "game/menus/home/character_item_ui.h"
#include "game/menus/home/list_character_controller.h"
#include "game/menus/home/select_character_controller.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/banner_strip_content.h"
#include "game/scenes/mode_select_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/stage/character_config.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::Transform;

// Canvas units of the portrait reference: an item of the list, the icons in it and in the panel.
constexpr engine::Vector2 kItemSize{620, 220};
constexpr float kItemIconWidth = 180;
constexpr float kDetailIconWidth = 150;
// The detail's title band and face above its rows.
constexpr float kDetailHeader = 250;
constexpr float kSongRowWidth = 700;

// A clipped view over the rect with a column of rows, `contentWidth` wide and centred. Returns the column.
Transform* MakeColumn(const std::string& name, Transform* parent, engine::Vector2 anchorMin,
                      engine::Vector2 anchorMax, float contentWidth) {
  engine::RectTransform* view = MakePanel(name, parent, anchorMin, anchorMax, {0, 0, 0, 0.01f}, true);
  return MakeScrollColumn(view, 0.5f, contentWidth, 16)->GetTransform();
}

// A screen's title between its back button and the right edge, shrunk to one line where a language runs
// longer.
void MakeTitle(Transform* parent, const std::string& text) {
  engine::UiText* title = MakeLabel(MakeRect("Title", parent, {0.2f, 0.93f}, {0.8f, 0.99f}), text, 48);
  title->SetBold(true);
  FitToBox(title, 48);
}

// An icon whose height follows its picture: a width of its own, centred `offset` units from the point of
// the parent.
engine::UiImage* MakeFittedIcon(Transform* parent, engine::Vector2 at, engine::Vector2 offset, float width) {
  engine::RectTransform* rect = MakeRect("Icon", parent, at, at);
  rect->SetAnchoredPosition(offset);
  rect->SetSizeDelta({width, width});
  auto* image = rect->GetGameObject()->AddComponent<engine::UiImage>();
  image->SetRaycastTarget(false);
  return image;
}

// The item: the character's face on the left; on the right the way to its songs, or while it is locked a
// lock over the face and the button that plays the ad opening it.
CharacterItemUI* MakeItemTemplate(Transform* parent) {
  engine::RectTransform* root = MakeTemplateRoot("CharacterItem", parent, kItemSize, {0, 0, 0, 0});
  MakeMenuPanel("Frame", root->GetTransform(), {0, 0}, {1, 1}, kCellColor);
  auto* item = root->GetGameObject()->AddComponent<CharacterItemUI>();
  item->icon = MakeFittedIcon(root->GetTransform(), {0.18f, 0.5f}, {}, kItemIconWidth);

  engine::Button* detail =
      MakeButton("BtnDetail", root->GetTransform(), {0.42f, 0.25f}, {0.95f, 0.75f}, "Songs");
  MakeMenuImage(MakeRect("Icon", detail->GetTransform(), {0.04f, 0.15f}, {0.24f, 0.85f}), "music");
  Bind(detail, item, "ShowCharacterDetail");
  item->btnDetail = detail->GetGameObject();

  engine::RectTransform* lock = MakeRect("IconLock", root->GetTransform(), {0, 0}, {1, 1});
  MakePanel("Shade", lock->GetTransform(), {0.02f, 0.05f}, {0.34f, 0.95f}, {0, 0, 0, 0.55f}, false);
  MakeMenuImage(MakeRect("Lock", lock->GetTransform(), {0.1f, 0.25f}, {0.26f, 0.75f}), "lock");
  engine::Button* unlock =
      MakeButton("BtnUnlock", lock->GetTransform(), {0.42f, 0.25f}, {0.95f, 0.75f}, "x1");
  MakeMenuImage(MakeRect("Icon", unlock->GetTransform(), {0.04f, 0.15f}, {0.24f, 0.85f}), "play");
  Bind(unlock, item, "UnlockCharacter");
  item->iconLock = lock->GetGameObject();
  return item;
}

SongUI* AddCharacterTestSongUI(GameObject& object) {
  return object.AddComponent<CharacterTestSongUI>();
}

SongUI* AddCharacterTestSongUIV2(GameObject& object) {
  return object.AddComponent<CharacterTestSongUIV2>();
}

// The panel over the list: the character's face, its song rows numbered from 1 and the way back to the
// list. It stays active; its container shows and hides.
void ComposeDetailPanel(Transform* canvas) {
  engine::RectTransform* holder = MakeRect("CharacterDetail", canvas, {0, 0}, {1, 1});
  auto* detail = holder->GetGameObject()->AddComponent<CharacterDetailUI>();
  engine::RectTransform* container =
      MakePanel("Container", holder->GetTransform(), {0, 0}, {1, 1}, kScreenColor, true);
  detail->container = container->GetGameObject();
  Transform* top = container->GetTransform();
  Bind(MakeCornerBackButton(top, "BtnCloseDetail"), detail, "Hide");
  MakeTitle(top, "Songs");
  // Under the title band the face, then the rows: in canvas units from the top, so both fit a wide screen.
  detail->icon =
      MakeFittedIcon(top, {0.5f, 1}, {0, -kDetailHeader + kDetailIconWidth / 2 + 8}, kDetailIconWidth);
  Transform* rows = MakeColumn("SongList", top, {0, 0.03f}, {1, 1}, kSongRowWidth);
  engine::RectTransform::Of(*rows->Parent()->GetGameObject())->SetOffsetMax({0, -kDetailHeader});
  detail->listSongContainer = rows;
  GameObject* templates = MakeRect(kTemplatesHolder, top, {0, 0}, {1, 1})->GetGameObject();
  SongUI* row = MakeSongTemplate(templates->GetTransform(), AddCharacterTestSongUI);
  // The character test opens songs by ads for the character alone, never by coins.
  if (GameObject* coins = row->unlockByCoinObject.Get()) engine::DestroyImmediate(coins);
  row->unlockByCoinObject = {};
  detail->songUIPrefab = row->GetGameObject();
  container->GetGameObject()->SetActive(false);
}

}  // namespace

void ComposeSelectCharacter() {
  auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetBackgroundColor(kScreenColor);
  auto* scene = GameObject::Create("SceneController")->AddComponent<SelectCharacterController>();
  engine::Canvas* canvas = MakeScreenCanvas("Canvas", 0);
  Transform* top = MakeScreenArea(canvas);
  MakeTitle(top, "Character Test");
  Bind(MakeCornerBackButton(top), scene, "OnBackButtonClick");

  auto* list = GameObject::Create("ListCharacter")->AddComponent<ListCharacterController>();
  list->characterConfig = engine::DataAssets::Load<CharacterConfig>(CharacterConfig::kResourcePath);
  list->container = MakeColumn("CharacterList", top, {0.02f, 0.03f}, {0.98f, 0.91f}, kItemSize.x);
  GameObject* templates = MakeRect(kTemplatesHolder, top, {0, 0}, {1, 1})->GetGameObject();
  list->itemPrefab = MakeItemTemplate(templates->GetTransform());
  scene->listCharacterController = list;

  ComposeDetailPanel(top);
  PlaceBackKey(top, false);
}

void ComposeCharacterTestV2SongList(FreePlayController& freePlay) {
  ListSongController* list = freePlay.listSongController.Get();
  Transform* templates = freePlay.GetTransform()->Find(kTemplatesHolder);
  if (!list || !templates) return;
  SongUI* row = MakeSongTemplate(templates, AddCharacterTestSongUIV2);
  row->gameMode = GameMode::CharacterTestV2;
  FreePlaySetting setting;
  setting.gameMode = GameMode::CharacterTestV2;
  setting.songTemplate = row;
  setting.songTemplateNew = row;
  setting.songAdsTemplate = row;
  setting.textNoticeSongTemplate = list->textNoticeSongTemplate;
  freePlay.freePlaySettings.push_back(setting);
}

void RegisterCharacterTestContent() {
  engine::ComponentType::Of<CharacterTestSongUIV2>();
  engine::ComponentType::Of<SelectCharacterController>();
  engine::ComponentType::Of<ListCharacterController>();
  engine::ComponentType::Of<CharacterItemUI>();
  engine::ComponentType::Of<CharacterDetailUI>();
  engine::ComponentType::Of<CharacterTestSongUI>();
}

}  // namespace tapline
