/*
 * Builds the reward popup in two shapes, plus the object that carries the reward system, and
 * registers all of them as templates under the paths RewardSystem declares. One builder serves
 * both popups: it reads every position from a layout table, so portrait and landscape differ in
 * numbers and not in structure. The builder creates the widgets, stores the ones that change in
 * the popup component's fields, and returns the root inactive with its amount, guide and message
 * texts empty. RegisterRewardContent has to run before a template is asked for by its path.
 */
#include "game/scenes/reward_content.h"

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/data/data_assets.h"
#include "engine/ui/canvas.h"
#include "game/rewards/ads/ads_ui.h"
#include "game/rewards/ads/reward_full_auto_show.h"
#include "game/rewards/list_reward_data.h"
#include "game/rewards/reward_data.h"
#include "game/rewards/reward_received_popup.h"
#include "game/rewards/reward_system.h"
#include "game/scenes/ad_accumulate_content.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

using engine::RectTransform;
using engine::Vector2;

// Above the menus, their dialogs and the scene-loading overlay: a reward shows over whatever gave it,
// the ad-accumulate popup too.
constexpr int kPopupSortingOrder = 1110;
constexpr engine::Color kBoxColor{0.2f, 0.17f, 0.36f, 1};
constexpr engine::Color kGuideColor{0.82f, 0.84f, 0.95f, 1};

// Where the box and its parts sit, in fractions: the portrait popup stacks them, the landscape one puts
// the picture left of the texts.
struct PopupLayout {
  const char* name;
  // The canvas's reference size. It is in the same units as iconWidth, while the Min, Max and
  // Centre pairs are fractions of the parent rect.
  Vector2 reference;
  Vector2 boxMin, boxMax;
  Vector2 titleMin, titleMax;
  Vector2 iconCentre;
  float iconWidth;
  Vector2 amountMin, amountMax;
  Vector2 guideMin, guideMax;
  // Overlaps the icon and amount areas in both layouts, so the message is meant to be read in
  // place of the picture and not beside it.
  Vector2 messageMin, messageMax;
  Vector2 closeMin, closeMax;
};

// Designated initialisers must follow the order in which PopupLayout declares its fields, so
// reordering the struct means reordering both tables.
constexpr PopupLayout kPortrait{.name = "RewardReceivedPopup",
                                .reference = {720, 1280},
                                .boxMin = {0.08f, 0.27f},
                                .boxMax = {0.92f, 0.73f},
                                .titleMin = {0.06f, 0.84f},
                                .titleMax = {0.94f, 0.96f},
                                .iconCentre = {0.5f, 0.6f},
                                .iconWidth = 220,
                                .amountMin = {0.1f, 0.34f},
                                .amountMax = {0.9f, 0.44f},
                                .guideMin = {0.08f, 0.2f},
                                .guideMax = {0.92f, 0.33f},
                                .messageMin = {0.08f, 0.3f},
                                .messageMax = {0.92f, 0.8f},
                                .closeMin = {0.28f, 0.04f},
                                .closeMax = {0.72f, 0.16f}};
// At the reference size the box is 0.56 * 1280 = 716.8 wide. The icon, centred at a quarter of
// that (179.2) and 200 wide, ends near 279, clear of the texts, which start at 0.48 * 716.8 = 344.
constexpr PopupLayout kLandscape{.name = "RewardReceivedLandscapePopup",
                                 .reference = {1280, 720},
                                 .boxMin = {0.22f, 0.1f},
                                 .boxMax = {0.78f, 0.9f},
                                 .titleMin = {0.06f, 0.82f},
                                 .titleMax = {0.94f, 0.96f},
                                 .iconCentre = {0.25f, 0.5f},
                                 .iconWidth = 200,
                                 .amountMin = {0.48f, 0.5f},
                                 .amountMax = {0.96f, 0.68f},
                                 .guideMin = {0.48f, 0.28f},
                                 .guideMax = {0.96f, 0.5f},
                                 .messageMin = {0.08f, 0.26f},
                                 .messageMax = {0.92f, 0.8f},
                                 .closeMin = {0.32f, 0.05f},
                                 .closeMax = {0.68f, 0.2f}};

engine::GameObject* ComposePopup(const PopupLayout& layout) {
  engine::Canvas* canvas = engine::Canvas::CreateOverlay(layout.name, layout.reference);
  canvas->SetSortingOrder(kPopupSortingOrder);
  engine::GameObject* root = canvas->GetGameObject();
  auto* popup = root->AddComponent<RewardReceivedPopup>();
  RectTransform* shade = MakePanel("Shade", root->GetTransform(), {0, 0}, {1, 1}, kShadeColor, true);
  RectTransform* box = MakeMenuPanel("Box", shade->GetTransform(), layout.boxMin, layout.boxMax, kBoxColor);
  engine::Transform* inside = box->GetTransform();
  engine::UiText* title =
      MakeLabel(MakeRect("Title", inside, layout.titleMin, layout.titleMax), "You received", 44);
  title->SetColor(kAccentColor);
  title->SetBold(true);

  // Fills the whole box, so its children's fractions read as fractions of the box. Switching this
  // one object hides or shows the picture, amount and guide together.
  RectTransform* group = MakeRect("Container", inside, {0, 0}, {1, 1});
  // Both anchors are the same point, which gives the rect no size of its own. The size delta below
  // is therefore its full size, and the icon stays square whatever shape the box has.
  RectTransform* icon = MakeRect("RewardIcon", group->GetTransform(), layout.iconCentre, layout.iconCentre);
  icon->SetSizeDelta({layout.iconWidth, layout.iconWidth});
  popup->rewardIcon = icon->GetGameObject()->AddComponent<engine::UiImage>();
  popup->rewardIcon->SetRaycastTarget(false);
  popup->numText =
      MakeLabel(MakeRect("NumText", group->GetTransform(), layout.amountMin, layout.amountMax), "", 52);
  popup->numText->SetBold(true);
  popup->guideText =
      MakeLabel(MakeRect("GuideText", group->GetTransform(), layout.guideMin, layout.guideMax), "", 28);
  popup->guideText->SetColor(kGuideColor);
  popup->container = group->GetGameObject();

  // A child of the box and not of the container, so it can still show while the container is
  // hidden.
  popup->rewardText = MakeLabel(MakeRect("RewardText", inside, layout.messageMin, layout.messageMax), "", 36);
  // The handler is given by name, so renaming the popup's Hide means changing this string too.
  Bind(MakeButton("BtnClose", inside, layout.closeMin, layout.closeMax, "OK"), popup, "Hide");
  // Shown by the dispatcher once it is filled.
  root->SetActive(false);
  return root;
}

// Unlike the popups, this root is returned active.
engine::GameObject* ComposeRewardSystem() {
  engine::GameObject* root = engine::GameObject::Create("RewardSystem");
  root->AddComponent<RewardSystem>();
  return root;
}

}  // namespace

void RegisterRewardContent() {
  engine::DataAssets::RegisterType<RewardData>();
  engine::DataAssets::RegisterType<ListRewardData>();
  engine::ComponentType::Of<RewardSystem>();
  engine::ComponentType::Of<RewardReceivedPopup>();
  engine::ComponentType::Of<AdsUI>();
  engine::ComponentType::Of<RewardFullAutoShow>();
  engine::Templates::Register(RewardSystem::kTemplatePath, ComposeRewardSystem);
  // The lambdas supply the layout that ComposePopup needs, as a template's builder takes no
  // arguments. The layouts are namespace constants, so nothing is captured that could go out of
  // scope before the popup is built.
  engine::Templates::Register(RewardSystem::kPopupPath, [] { return ComposePopup(kPortrait); });
  engine::Templates::Register(RewardSystem::kLandscapePopupPath, [] { return ComposePopup(kLandscape); });
  RegisterAdAccumulateContent();
}

}  // namespace tapline
