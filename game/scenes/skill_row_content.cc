#include "game/scenes/skill_row_content.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/platform/screen.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/gameplay/hud/skill_container_controller.h"
#include "game/gameplay/hud/skill_item_controller.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/hud_content.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

// Canvas units of the reference resolution.
constexpr float kButtonSize = 84;
constexpr float kSpacing = 14;
// Down from the top edge: clear of the time bar (its foot at 190) and above the spawn line of falling notes.
constexpr float kRowTop = 204;

engine::Sprite* SkillSprite(const std::string& name) {
  return engine::Resources::Load<engine::Sprite>(std::string(kHudSprites) + "skills/" + name).Get();
}

engine::UiImage* Image(engine::RectTransform* rect, engine::Sprite* sprite) {
  auto* image = rect->GetGameObject()->AddComponent<engine::UiImage>();
  image->SetSprite(sprite);
  image->SetPreserveAspect(true);
  return image;
}

// A button of the row, hidden: its face, the skill's icon, the refill overlay emptying downwards, the
// countdown over them and the extra text at the foot.
SkillItemController* ButtonTemplate(engine::Transform* holder, float buttonSize) {
  engine::RectTransform* root = MakeRect("SkillButton", holder, {0.5f, 0.5f}, {0.5f, 0.5f});
  root->SetSizeDelta({buttonSize, buttonSize});
  auto* size = root->GetGameObject()->AddComponent<engine::LayoutElement>();
  size->SetMinWidth(buttonSize);
  size->SetPreferredWidth(buttonSize);
  size->SetMinHeight(buttonSize);
  size->SetPreferredHeight(buttonSize);
  auto* item = root->GetGameObject()->AddComponent<SkillItemController>();
  engine::UiImage* face = Image(root, SkillSprite("button"));
  auto* button = root->GetGameObject()->AddComponent<engine::Button>();
  button->SetTargetGraphic(face);
  item->button = button;
  engine::RectTransform* icon = MakeRect("Icon", root->GetTransform(), {0.12f, 0.12f}, {0.88f, 0.88f});
  item->icon = Image(icon, nullptr);
  item->icon->SetRaycastTarget(false);
  engine::UiImage* refill =
      Image(MakeRect("Refill", root->GetTransform(), {0, 0}, {1, 1}), SkillSprite("refill"));
  refill->SetType(engine::ImageType::Filled);
  refill->SetFillMethod(engine::FillMethod::Vertical);
  refill->SetFillAmount(0);
  refill->SetRaycastTarget(false);
  item->imgRefill = refill;
  item->countDown = MakeLabel(MakeRect("CountDown", root->GetTransform(), {0, 0}, {1, 1}), "", 44);
  item->countDown->SetOutlineDistance(kHudLabelOutline);
  item->countDown->SetRaycastTarget(false);
  item->extraInfo = MakeLabel(MakeRect("ExtraInfo", root->GetTransform(), {0, 0}, {1, 0.32f}), "", 22);
  item->extraInfo->SetOutlineDistance(kHudLabelOutline);
  item->extraInfo->SetRaycastTarget(false);
  return item;
}

}  // namespace

SkillContainerController* ComposeSkillRow(GameScene& scene, NoteTravel travel) {
  // A scene composed without the HUD (a test's) has the canvas alone.
  engine::Transform* top = scene.aboveBanner ? scene.aboveBanner : scene.canvas->GetTransform();
  const bool landscape = engine::Screen::IsWide();
  engine::RectTransform* row;
  if (landscape) {
    // The column left of the lanes, above the score line.
    row = MakeRect("SkillRow", top, {0.02f, 0.12f}, {0.24f, 0.12f});
    row->SetOffsetMin({0, 0});
    row->SetOffsetMax({0, kButtonSize});
  } else if (travel == NoteTravel::kUp) {
    row = MakeRect("SkillRow", top, {0.5f, GameSceneLayout::kScoreLineTop},
                   {0.98f, GameSceneLayout::kScoreLineTop});
    row->SetOffsetMin({0, 8});
    row->SetOffsetMax({0, 8 + kButtonSize});
  } else {
    // Under the health bar, ending where the bar ends: right of that the boost star's hand bounces under
    // the star.
    row = MakeRect("SkillRow", top, {0.3f, 1}, {0.84f, 1});
    row->SetOffsetMin({0, -kRowTop - kButtonSize});
    row->SetOffsetMax({0, -kRowTop});
  }
  return MakeSkillRow(row, top, landscape ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight,
                      kButtonSize);
}

SkillContainerController* MakeSkillRow(engine::RectTransform* row, engine::Transform* templates,
                                       engine::TextAnchor alignment, float buttonSize) {
  auto* layout = row->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  layout->SetSpacing(kSpacing);
  layout->SetChildAlignment(alignment);
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  layout->SetChildForceExpandWidth(false);
  layout->SetChildForceExpandHeight(false);
  auto* controller = row->GetGameObject()->AddComponent<SkillContainerController>();
  controller->container = row->GetTransform();
  engine::GameObject* holder = engine::GameObject::Create("SkillButtonTemplates");
  holder->GetTransform()->SetParent(templates, false);
  holder->SetActive(false);
  controller->itemTemplate = ButtonTemplate(holder->GetTransform(), buttonSize);
  return controller;
}

}  // namespace tapline
