/*
 * Small builders that give achievement rows and notifications the same look. Each makes a new
 * object under the given parent and returns its graphic, so the caller can store it in a
 * controller field or adjust it, as the row does with the frame's touches.
 */
#include "game/scenes/achievement_row_parts.h"

#include "game/scenes/scene_widgets.h"
#include "game/ui/menu_kit.h"

namespace tapline {

engine::UiImage* MakeAchievementFrame(engine::Transform* parent) {
  engine::RectTransform* rect = MakePanel("Frame", parent, {0, 0}, {1, 1}, kCellColor, false);
  auto* frame = rect->GetGameObject()->GetComponent<engine::UiImage>();
  SliceMenuSprite(*frame, "achievement frame");
  return frame;
}

engine::UiImage* MakeAchievementPicture(const std::string& name, engine::Transform* parent,
                                        engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                        const std::string& sprite) {
  auto* picture =
      MakeRect(name, parent, anchorMin, anchorMax)->GetGameObject()->AddComponent<engine::UiImage>();
  picture->SetSprite(MenuSprite(sprite));
  picture->SetPreserveAspect(true);
  picture->SetRaycastTarget(false);
  return picture;
}

engine::UiImage* MakeAchievementIcon(const std::string& name, engine::Transform* parent,
                                     engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
  // The picture fills the ring's hole, the middle 72 %; the ring, its child, is drawn over the picture's edge
  // and hides with it.
  constexpr float kInset = 0.14f, kHole = 1 - 2 * kInset;
  // With anchors 0 to 1 the picture spans 0.14 to 0.86. The ring's anchors are fractions of that
  // smaller rect, hence kOut = 0.14 / 0.72, about 0.194: 0.194 of 0.72 is 0.14 again, which brings
  // the ring back out to 0 and 1.
  const engine::Vector2 size = anchorMax - anchorMin;
  auto* icon = MakeRect(name, parent, anchorMin + size * kInset, anchorMax - size * kInset)
                   ->GetGameObject()
                   ->AddComponent<engine::UiImage>();
  icon->SetPreserveAspect(true);
  icon->SetRaycastTarget(false);
  constexpr float kOut = kInset / kHole;
  MakeAchievementPicture("Ring", icon->GetTransform(), {-kOut, -kOut}, {1 + kOut, 1 + kOut},
                         "achievement ring");
  return icon;
}

engine::UiText* MakeAchievementText(const std::string& name, engine::Transform* parent,
                                    engine::Vector2 anchorMin, engine::Vector2 anchorMax, int fontSize,
                                    engine::Color color) {
  engine::UiText* text = MakeLeftLabel(MakeRect(name, parent, anchorMin, anchorMax), "", fontSize);
  text->SetColor(color);
  text->SetWrap(true);
  text->SetBestFit(true);
  // The requested size is the ceiling, so short texts don't grow to fill the box; the floor is
  // half of it in whole numbers, 11 for a size of 23.
  text->SetMaxSize(fontSize);
  text->SetMinSize(fontSize / 2);
  return text;
}

}  // namespace tapline
