#include "game/scenes/event_content.h"

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/data/data_assets.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data.h"
#include "game/menus/events/event_controller.h"
#include "game/menus/events/regular_event_button_controller.h"
#include "game/menus/events/week_event_items.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/banner_strip_content.h"
#include "game/scenes/mode_select_content.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;

constexpr float kRowWidth = 660;
constexpr engine::Color kInk{0.08f, 0.06f, 0.16f, 1};

engine::UiText* DarkLabel(RectTransform* rect, int size, bool left) {
  engine::UiText* label = left ? MakeLeftLabel(rect, "", size) : MakeLabel(rect, "", size);
  label->SetColor(kInk);
  return label;
}

// The connector above a row, towards the next one.
GameObject* Connector(Transform* row) {
  return MakeMenuImage(MakeRect("Next", row, {0.45f, 0.86f}, {0.55f, 1.08f}), "event next")->GetGameObject();
}

// A cleared week's or a received reward's mark at the row's right end.
GameObject* Mark(Transform* row) {
  return MakeMenuImage(MakeRect("Finished", row, {0.86f, 0.14f}, {0.98f, 0.86f}), "claimed")->GetGameObject();
}

// A row template `height` high under `parent`, hidden until the screen copies it: the kit's light panel
// (tinted by the row's state where the row has a background), under what `fill` adds; the row's mark and
// its connector over all.
template <typename Row, typename Fill>
Row* MakeRow(const char* name, Transform* parent, float height, const Fill& fill) {
  RectTransform* root = MakeRect(name, parent, {0, 1}, {0, 1});
  root->SetSizeDelta({kRowWidth, height});
  Transform* top = root->GetTransform();
  auto* row = root->GetGameObject()->AddComponent<Row>();
  auto* panel = root->GetGameObject()->AddComponent<engine::UiImage>();
  if (!SliceMenuSprite(*panel, "event row")) panel->SetSprite(nullptr);
  if constexpr (requires { row->bg; }) row->bg = panel;
  fill(row, top);
  row->gFinished = Mark(top);
  row->gNext = Connector(top);
  root->GetGameObject()->SetActive(false);
  return row;
}

WeekEventRegularItemUI* MakeWeekRow(Transform* parent) {
  return MakeRow<WeekEventRegularItemUI>("WeekEventRegularItem", parent, 190, [](auto* row, Transform* top) {
    row->txtName = DarkLabel(MakeRect("Name", top, {0.05f, 0.66f}, {0.62f, 0.9f}), 36, true);
    row->txtName->SetBold(true);
    const auto badge = [&](const char* name) {
      return MakeMenuImage(MakeRect(name, top, {0.6f, 0.68f}, {0.84f, 0.9f}),
                           std::string("difficulty ") + name)
          ->GetGameObject();
    };
    row->iconEasy = badge("easy");
    row->iconNormal = badge("normal");
    row->iconHard = badge("hard");
    row->iconHell = badge("hell");
    for (int line = 0; line < 3; ++line) {
      const float high = 0.6f - 0.18f * static_cast<float>(line);
      row->listTxtTrackName.emplace_back(DarkLabel(
          MakeRect("Track" + std::to_string(line), top, {0.08f, high - 0.17f}, {0.84f, high}), 26, true));
    }
  });
}

// The reward icons of a row: a holder laying them out in a line, and the template of one icon with its
// caption below, kept outside the holder.
template <typename Row>
void MakeRewardIcons(Row* row, Transform* top, engine::Vector2 holderMin, engine::Vector2 holderMax,
                     engine::Color ink = kInk) {
  RectTransform* holder = MakeRect("Rewards", top, holderMin, holderMax);
  auto* icons = holder->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  icons->SetSpacing(12);
  icons->SetChildControlWidth(false);
  icons->SetChildForceExpandWidth(false);
  row->tRewardHolder = holder->GetTransform();
  RectTransform* item = MakeRect("RewardItem", top, {0, 0}, {0, 0});
  item->SetSizeDelta({90, 100});
  auto* icon = item->GetGameObject()->AddComponent<engine::UiImage>();
  icon->SetSprite(engine::Resources::Load<engine::Sprite>("Sprites/Icons/rewards/gift").Get());
  icon->SetPreserveAspect(true);
  icon->SetRaycastTarget(false);
  engine::UiText* caption =
      MakeLabel(MakeRect("Caption", item->GetTransform(), {-0.2f, -0.1f}, {1.2f, 0.3f}), "", 24);
  caption->SetColor(ink);
  caption->SetBold(true);
  item->GetGameObject()->SetActive(false);
  row->gPrefabRewardItem = item->GetGameObject();
}

engine::UiText* RowCaption(Transform* top, const char* text) {
  engine::UiText* caption = MakeLeftLabel(MakeRect("Caption", top, {0.05f, 0.2f}, {0.3f, 0.8f}), text, 28);
  caption->SetColor(kInk);
  caption->SetBold(true);
  return caption;
}

WeekEventRewardRegularItemUI* MakeRewardRow(Transform* parent) {
  return MakeRow<WeekEventRewardRegularItemUI>("WeekEventRewardRegularItem", parent, 120,
                                               [](auto* row, Transform* top) {
                                                 RowCaption(top, "Rewards");
                                                 MakeRewardIcons(row, top, {0.32f, 0.08f}, {0.84f, 0.92f});
                                               });
}

// The kit's row panel tinted `color` over the whole rect.
engine::UiImage* RowPanel(const char* name, Transform* parent, engine::Color color) {
  auto* panel = MakeRect(name, parent, {0, 0}, {1, 1})->GetGameObject()->AddComponent<engine::UiImage>();
  if (!SliceMenuSprite(*panel, "event row")) panel->SetSprite(nullptr);
  panel->SetColor(color);
  panel->SetRaycastTarget(false);
  return panel;
}

// The list item offering a cleared week's unlocks of the event's reward record: the white row, yellow
// while they wait, its icons captioned by kind; the connector shows up to the last week.
WeekEventItem* MakeUnlockItem(Transform* parent) {
  return MakeRow<WeekEventItem>("WeekEventItem", parent, 120, [](auto* item, Transform* top) {
    item->type = 1;
    item->gGlow = RowPanel("Glow", top, WeekEventColors::kReceivable)->GetGameObject();
    RowCaption(top, "Unlocks");
    MakeRewardIcons(item, top, {0.32f, 0.08f}, {0.84f, 0.92f});
  });
}

// The receive panel over the screen: what a receipt unlocked, marked received, until it closes itself.
WeekEventItem* MakeReceivePanel(Transform* canvas) {
  RectTransform* shade = MakePanel("RewardReceive", canvas, {0, 0}, {1, 1}, kShadeColor, true);
  auto* panel = shade->GetGameObject()->AddComponent<WeekEventItem>();
  RectTransform* box =
      MakeMenuPanel("Box", shade->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, kPopupBoxColor);
  box->SetSizeDelta({600, 300});
  Transform* top = box->GetTransform();
  engine::UiText* title = MakeLabel(MakeRect("Title", top, {0.05f, 0.74f}, {0.95f, 0.94f}), "Unlocked", 40);
  title->SetBold(true);
  title->SetColor(kAccentColor);
  FitToBox(title, 40);
  panel->gGlow = RowPanel("Glow", top, WeekEventColors::kReceivable)->GetGameObject();
  panel->gGlow->SetActive(false);
  MakeRewardIcons(panel, top, {0.08f, 0.14f}, {0.8f, 0.7f}, engine::Color{1, 1, 1, 1});
  panel->gFinished =
      MakeMenuImage(MakeRect("Finished", top, {0.8f, 0.3f}, {0.95f, 0.6f}), "claimed")->GetGameObject();
  shade->GetGameObject()->SetActive(false);
  return panel;
}

}  // namespace

void ComposeEventRegular() {
  auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetBackgroundColor(kScreenColor);
  auto* screen = GameObject::Create("SceneController")->AddComponent<EventController>();
  engine::Canvas* canvas = MakeScreenCanvas("Canvas", 0);
  Transform* top = MakeScreenArea(canvas);
  engine::UiText* title = MakeLabel(MakeRect("Title", top, {0.05f, 0.88f}, {0.95f, 0.97f}), "", 56);
  title->SetBold(true);
  title->SetColor(kAccentColor);
  FitToBox(title, 56);
  screen->txtName = title;

  RectTransform* view = MakeRect("Weeks", top, {0.04f, 0.16f}, {0.96f, 0.87f});
  RectTransform* content = MakeScrollColumn(view, 0.5f, kRowWidth, 24);
  screen->tListHolder = content->GetTransform();
  screen->scrollbar = view->GetGameObject()->GetComponent<engine::ScrollRect>();
  screen->gWeekItem = MakeWeekRow(top);
  screen->gRewardItem = MakeRewardRow(top);
  screen->gEventRewardItem = MakeUnlockItem(top);

  engine::Button* play = MakeButton("BtnNext", top, {0.52f, 0.04f}, {0.94f, 0.12f}, "Play");
  MakeMenuImage(MakeRect("Icon", play->GetTransform(), {0.04f, 0.15f}, {0.2f, 0.85f}), "play");
  screen->btnNext = play;
  engine::Button* back = MakeButton("BtnQuit", top, {0.06f, 0.04f}, {0.48f, 0.12f}, "Back");
  MakeMenuImage(MakeRect("Icon", back->GetTransform(), {0.04f, 0.15f}, {0.2f, 0.85f}), "back");
  screen->btnQuit = back;
  MarkBackButton(back);
  PlaceBackKey(top, false);
  screen->gRewardReceive = MakeReceivePanel(top);
  // The event's reward record comes with the built-in catalogue; this copy hands it to the level controller.
  auto* level = GameObject::Create("LevelController")->AddComponent<LevelController>();
  level->eventSongData = engine::DataAssets::Load<SongData>("SongData");
}

void ComposeRegularEventButton(Transform* canvas) {
  engine::Button* tile =
      MakeIconTile("BtnRegularEvent", canvas, {0.81f, 0.46f}, {0.99f, 0.6f}, "", "Sprites/Ui/event");
  auto* button = tile->GetGameObject()->AddComponent<RegularEventButtonController>();
  // A small picture over the name, and the description filling the lower half, at least at the size of
  // the other tiles' captions.
  RectTransform* picture = engine::RectTransform::Of(*tile->GetTransform()->Find("Icon")->GetGameObject());
  picture->SetAnchorMin({0.36f, 0.79f});
  picture->SetAnchorMax({0.64f, 0.98f});
  engine::UiText* name = LabelOf(tile);
  RectTransform* nameRect = engine::RectTransform::Of(*name->GetGameObject());
  nameRect->SetAnchorMin({0.04f, 0.55f});
  nameRect->SetAnchorMax({0.96f, 0.78f});
  // A long title takes two lines in the narrow portrait tile.
  name->SetWrap(true);
  name->SetBestFit(true);
  name->SetMaxSize(20);
  name->SetMinSize(13);
  name->SetBold(true);
  button->eventNameText = name;
  engine::UiText* description =
      MakeLabel(MakeRect("Description", tile->GetTransform(), {0.05f, 0.03f}, {0.95f, 0.54f}), "", 15);
  description->SetWrap(true);
  description->SetBestFit(true);
  description->SetMaxSize(22);
  description->SetMinSize(12);
  button->eventDescriptionText = description;
  Bind(tile, button, "OnClick");
}

// The built-in event's own scene, which its receive panel opens: its week-event screen, built afresh.
constexpr const char* kBuiltInEventScene = "starlight-fair";

void RegisterEventContent() {
  engine::SceneManager::Register(kBuiltInEventScene, ComposeEventRegular);
  engine::ComponentType::Of<EventController>();
  engine::ComponentType::Of<WeekEventRegularItemUI>();
  engine::ComponentType::Of<WeekEventRewardRegularItemUI>();
  engine::ComponentType::Of<WeekEventItem>();
  engine::ComponentType::Of<RegularEventButtonController>();
}

}  // namespace tapline
