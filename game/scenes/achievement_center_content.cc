/*
 * Builds the achievement screen once, piece by piece, and hands it back inactive.
 * ComposeAchievementCenter lays out the shade, the box, the scroll view and Close; ComposeRow
 * makes the single row the list controller takes as its prefab, with ComposeProgress adding the
 * bar. The controllers know their widgets only through the fields filled here, so a widget that is
 * dropped or replaced needs its field looked after too. No achievement data is read: the list is
 * given just the path of its collection.
 */
#include "game/scenes/achievement_center_content.h"

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "game/achievements/achievement_collection.h"
#include "game/menus/home/achievement_center_controller.h"
#include "game/menus/home/achievement_item_controller.h"
#include "game/menus/home/achievement_list_controller.h"
#include "game/scenes/achievement_row_parts.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/mode_select_content.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

using engine::Transform;

// The anchors in ComposeRow are shares of this size, so changing it reshapes each part: the icon
// box, 0.2 by 0.52 of it, comes to 128 by 130 units, close to the square a round ring wants. The
// scroll column takes its width from x as well.
constexpr engine::Vector2 kRowSize{640, 250};
constexpr engine::Color kRewardColor{1, 0.86f, 0.45f, 1};
constexpr engine::Color kTrackColor{0.06f, 0.05f, 0.14f, 0.9f};
constexpr engine::Color kFillColor{0.07f, 0.85f, 0.35f, 1};

// The bar and its numbers, under the text of an unearned row that counts.
void ComposeProgress(AchievementItemController& row, Transform* inside) {
  // The band from 0.4 to 0.52 lies between the reward text, which ends at 0.39, and the content,
  // which starts at 0.53. Hiding this one container takes away the track, the fill and the numbers
  // together.
  engine::RectTransform* container = MakeRect("ProgressContainer", inside, {0.26f, 0.4f}, {0.97f, 0.52f});
  row.progressContainer = container->GetGameObject();
  engine::RectTransform* track =
      MakePanel("Track", container->GetTransform(), {0, 0.15f}, {0.74f, 0.85f}, kTrackColor, false);
  auto* fill = MakePanel("Fill", track->GetTransform(), {0, 0}, {1, 1}, kFillColor, false)
                   ->GetGameObject()
                   ->GetComponent<engine::UiImage>();
  // A filled image shows a share of itself while its rect stays as wide as the track, so progress
  // needs no resizing: at one half, about 168 of the track's 336 units are painted.
  fill->SetType(engine::ImageType::Filled);
  fill->SetFillMethod(engine::FillMethod::Horizontal);
  fill->SetFillOrigin(0);
  row.progress = fill;
  row.txtProgressDetail = MakeAchievementText("ProgressDetail", container->GetTransform(), {0.77f, 0}, {1, 1},
                                              24, engine::Color::White());
}

// One row: the icon in its ring with the collected badge, frosted and locked while unearned; the title,
// the text, the progress and the rewards beside it; the second icon at the upper right. A tap on the row
// reaches OnClick.
engine::GameObject* ComposeRow(Transform* parent) {
  // Both anchors are the same point, the middle of the parent's top edge, so the size delta below
  // is the row's whole size and not an addition to a stretched one.
  engine::RectTransform* root = MakeRect("AchievementItem", parent, {0.5f, 1}, {0.5f, 1});
  root->SetSizeDelta(kRowSize);
  auto* row = root->GetGameObject()->AddComponent<AchievementItemController>();
  Transform* inside = root->GetTransform();
  engine::UiImage* frame = MakeAchievementFrame(inside);
  // The shared frame comes with touches off, as notifications need it; the row's button has no
  // other graphic to be hit through, so it is turned on here.
  frame->SetRaycastTarget(true);
  auto* button = root->GetGameObject()->AddComponent<engine::Button>();
  button->SetTargetGraphic(frame);
  Bind(button, row, "OnClick");

  engine::RectTransform* iconBox = MakeRect("IconBox", inside, {0.025f, 0.42f}, {0.225f, 0.94f});
  row->icon = MakeAchievementIcon("Icon", iconBox->GetTransform(), {0, 0}, {1, 1});
  row->badge =
      MakeAchievementPicture("Badge", iconBox->GetTransform(), {0.66f, 0.66f}, {1, 1}, "achievement badge")
          ->GetGameObject();
  // Siblings are drawn in the order they are made: the frost has to come after the icon and the
  // badge to cover them, and the lock after the frost to stay clear.
  engine::UiImage* blur =
      MakeAchievementPicture("Blur", iconBox->GetTransform(), {0, 0}, {1, 1}, "achievement blur");
  blur->SetColor({1, 1, 1, 0.9f});
  row->blur = blur->GetGameObject();
  row->locked = MakeAchievementPicture("Locked", iconBox->GetTransform(), {0.25f, 0.2f}, {0.75f, 0.8f},
                                       "achievement lock")
                    ->GetGameObject();

  row->txtTitle = MakeAchievementText("Title", inside, {0.26f, 0.78f}, {0.8f, 0.95f}, 30, kAccentColor);
  row->txtTitle->SetBold(true);
  row->txtContent =
      MakeAchievementText("Content", inside, {0.26f, 0.53f}, {0.8f, 0.78f}, 23, engine::Color::White());
  row->secondaryIcon = MakeAchievementIcon("SecondaryIcon", inside, {0.82f, 0.56f}, {0.97f, 0.95f});
  ComposeProgress(*row, inside);
  row->txtReward = MakeAchievementText("Reward", inside, {0.26f, 0.05f}, {0.97f, 0.39f}, 22, kRewardColor);
  root->GetGameObject()->SetActive(false);
  return root->GetGameObject();
}

}  // namespace

AchievementCenterController* ComposeAchievementCenter(Transform* canvas) {
  engine::RectTransform* panel = MakePanel("AchievementCenter", canvas, {0, 0}, {1, 1}, kShadeColor, true);
  auto* centre = panel->GetGameObject()->AddComponent<AchievementCenterController>();
  Transform* box = MakeMenuPanel("Box", panel->GetTransform(), {0.02f, 0.04f}, {0.98f, 0.96f}, kPopupBoxColor)
                       ->GetTransform();
  MakeLabel(MakeRect("Title", box, {0.05f, 0.91f}, {0.95f, 0.98f}), "Achievements", 48)->SetBold(true);
  engine::RectTransform* view = MakePanel("List", box, {0.02f, 0.11f}, {0.98f, 0.9f}, {0, 0, 0, 0.01f}, true);
  auto* list = view->GetGameObject()->AddComponent<AchievementListController>();
  list->achievementContainer = MakeScrollColumn(view, 0.5f, kRowSize.x, 14)->GetTransform();
  // The template hangs in the box and not in achievementContainer, so it is not one of the list's
  // own rows; being inactive, it does not show there either.
  list->achievementItemPrefab = ComposeRow(box);
  list->collectionResourcePath = AchievementCollection::kBuiltInPath;
  centre->achievementListController = list;

  engine::Button* close = MakeButton("BtnClose", box, {0.3f, 0.02f}, {0.7f, 0.09f}, "Close");
  MarkBackButton(close);
  // The listener keeps a Ref and looks the panel up at each tap, so a tap after the panel is gone
  // does nothing instead of using a dead pointer.
  close->onClick.AddListener([shown = engine::Ref<engine::GameObject>(panel->GetGameObject())] {
    if (engine::GameObject* live = shown.Get()) live->SetActive(false);
  });
  panel->GetGameObject()->SetActive(false);
  return centre;
}

void RegisterAchievementCenterContent() {
  engine::ComponentType::Of<AchievementCenterController>();
  engine::ComponentType::Of<AchievementListController>();
  engine::ComponentType::Of<AchievementItemController>();
}

}  // namespace tapline
