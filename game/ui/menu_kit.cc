/*
 * Loads the kit's pictures from the resources and dresses images and buttons in them. MenuSprite
 * does the loading for the other two functions, and it sets the slice border on the sprite before
 * SliceMenuSprite switches an image to sliced drawing, which needs that border to keep the corners
 * unstretched.
 */
#include "game/ui/menu_kit.h"

#include "engine/resources/resources.h"

namespace tapline {
namespace {

// The kit's 9-slice pictures keep 32-texel corners.
constexpr float kSliceBorder = 32;

}  // namespace

engine::Sprite* MenuSprite(const std::string& name) {
  engine::Sprite* sprite = engine::Resources::Load<engine::Sprite>("Sprites/Ui/" + name).Get();
  if (sprite &&
      (name == "panel" || name == "event row" || name.starts_with("button") || name.ends_with(" frame")))
    sprite->SetBorder({kSliceBorder, kSliceBorder, kSliceBorder, kSliceBorder});
  return sprite;
}

bool SliceMenuSprite(engine::UiImage& image, const std::string& name) {
  engine::Sprite* sprite = MenuSprite(name);
  if (!sprite) return false;
  image.SetSprite(sprite);
  image.SetType(engine::ImageType::Sliced);
  image.SetColor(engine::Color::White());
  return true;
}

bool DressMenuButton(engine::Button& button, engine::UiImage& face) {
  engine::Sprite* pressed = MenuSprite("button pressed");
  engine::Sprite* disabled = MenuSprite("button disabled");
  // The face is dressed last: the condition stops at the first missing picture, so the face and
  // the button are still untouched on failure.
  if (!pressed || !disabled || !SliceMenuSprite(face, "button")) return false;
  button.SetTargetGraphic(&face);
  engine::SpriteState sprites;
  sprites.pressedSprite = pressed;
  sprites.disabledSprite = disabled;
  button.SetTransition(engine::SelectableTransition::SpriteSwap);
  button.SetSpriteState(sprites);
  return true;
}

}  // namespace tapline
