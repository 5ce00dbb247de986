#include "game/scenes/achievement_layer_content.h"

#include "engine/core/component_type.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/ui/layout_group.h"
#include "game/achievements/achievement_event_handler.h"
#include "game/achievements/achievement_notification_controller.h"
#include "game/achievements/achievement_notification_item_controller.h"
#include "game/rewards/reward_system.h"
#include "game/scenes/achievement_row_parts.h"
#include "game/scenes/scene_widgets.h"
#include "game/ui/popups/util/kept_template.h"

namespace tapline {
namespace {

constexpr const char* kLayerPath = "Prefabs/AchievementLayer";
constexpr const char* kItemPath = "Prefabs/AchievementNotificationItem";
// Over the scene loading overlay and the common popup, under the toasts.
constexpr int kLayerSortingOrder = 1050;

// One notification: the icon in its ring on the left, the title over the text, the second icon on the
// right; nothing in it takes a touch.
engine::GameObject* ComposeItem() {
  engine::RectTransform* root = MakeRect("AchievementNotificationItem", nullptr, {0.5f, 1}, {0.5f, 1});
  root->SetSizeDelta({660, 150});
  auto* item = root->GetGameObject()->AddComponent<AchievementNotificationItemController>();
  engine::Transform* inside = root->GetTransform();
  MakeAchievementFrame(inside);
  item->icon = MakeAchievementIcon("Icon", inside, {0.02f, 0.1f}, {0.2f, 0.9f});
  item->secondaryIcon = MakeAchievementIcon("SecondaryIcon", inside, {0.84f, 0.18f}, {0.98f, 0.82f});
  item->txtTitle = MakeAchievementText("Title", inside, {0.23f, 0.55f}, {0.82f, 0.9f}, 30, kAccentColor);
  item->txtTitle->SetBold(true);
  item->txtContent =
      MakeAchievementText("Content", inside, {0.23f, 0.1f}, {0.82f, 0.55f}, 23, engine::Color::White());
  return root->GetGameObject();
}

// The kept layer: its canvas carries the handler; the notification layer below it is what a batch shows
// and Hide hides, its items stacked from the top under the safe band.
engine::GameObject* ComposeLayer() {
  engine::Canvas* canvas = MakeScreenCanvas("AchievementLayer", kLayerSortingOrder);
  engine::GameObject* root = canvas->GetGameObject();
  engine::RectTransform* layer = MakeRect("Notifications", root->GetTransform(), {0, 0}, {1, 1});
  auto* notifications = layer->GetGameObject()->AddComponent<AchievementNotificationController>();
  engine::RectTransform* container =
      MakeRect("CollectedAchievementContainer", layer->GetTransform(), {0.04f, 0.3f}, {0.96f, 0.88f});
  auto* column = container->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->SetSpacing(12);
  column->SetChildAlignment(engine::TextAnchor::UpperCenter);
  column->SetChildControlWidth(true);
  column->SetChildControlHeight(false);
  column->SetChildForceExpandWidth(true);
  column->SetChildForceExpandHeight(false);
  notifications->collectedAchievementContainer = container->GetTransform();
  notifications->collectedAchievementPrefab = engine::Templates::Load(kItemPath);

  auto* handler = root->AddComponent<AchievementEventHandler>();
  handler->achievementNotificationController = notifications;
  handler->collectionResourcePath = AchievementCollection::kBuiltInPath;
  return root;
}

}  // namespace

void RegisterAchievementLayerContent() {
  engine::ComponentType::Of<AchievementEventHandler>();
  engine::ComponentType::Of<AchievementNotificationController>();
  engine::ComponentType::Of<AchievementNotificationItemController>();
  engine::Templates::Register(kItemPath, ComposeItem);
  engine::Templates::Register(kLayerPath, ComposeLayer);
  AchievementEventHandler::rewardSink = []() -> IAchievementRewardSink* { return RewardSystem::Ins(); };
}

engine::GameObject* EnsureAchievementLayer() {
  if (auto* live = engine::FindObjectOfType<AchievementEventHandler>(true)) return live->GetGameObject();
  return InstantiateKeptTemplate(kLayerPath);
}

}  // namespace tapline
