/*
 * Builds the avatar drop-down as one panel that carries both the engine's drop-down and the
 * NormalPlayerUI working with it. A placeholder picture and an icon picture lie on that panel; the
 * drop-down takes the icon as its caption image, while the picker is handed the drop-down and the
 * placeholder's object.
 */
#include "game/scenes/avatar_picker_content.h"

#include "engine/core/game_object.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/ui_image.h"
#include "game/menus/home/normal_player_ui.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {

NormalPlayerUI* ComposeAvatarPicker(engine::Transform* header) {
  engine::RectTransform* face =
      MakePanel("DropdownAvatar", header, {0.84f, 0.1f}, {0.98f, 0.9f}, kCellColor, true);
  SliceMenuSprite(*face->GetGameObject()->GetComponent<engine::UiImage>(), "panel");
  auto* dropdown = face->GetGameObject()->AddComponent<engine::Dropdown>();
  dropdown->SetTargetGraphic(face->GetGameObject()->GetComponent<engine::UiImage>());
  // Before one is chosen, a head and shoulders stands for the player's picture.
  engine::UiImage* hint =
      MakeMenuImage(MakeRect("NoAvatar", face->GetTransform(), {0.1f, 0.1f}, {0.9f, 0.9f}), "avatar");
  hint->SetPreserveAspect(true);
  hint->SetRaycastTarget(false);
  auto* icon = MakeRect("Icon", face->GetTransform(), {0.05f, 0.05f}, {0.95f, 0.95f})
                   ->GetGameObject()
                   ->AddComponent<engine::UiImage>();
  icon->SetPreserveAspect(true);
  // Like the placeholder, the icon takes no touches, so a tap on either picture falls through to
  // the panel, the drop-down's target.
  icon->SetRaycastTarget(false);
  dropdown->SetCaptionImage(icon);
  auto* picker = face->GetGameObject()->AddComponent<NormalPlayerUI>();
  picker->dropdownAvatar = dropdown;
  picker->gNoAvatar = hint->GetGameObject();
  return picker;
}

}  // namespace tapline
