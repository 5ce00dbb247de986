#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/render/sprite_renderer.h"
#include "game/catalogue/song.h"
#include "game/stage/food.h"

namespace tapline {

// A plate on the food table: covered by its lid, open while its song loads and plays, then showing the food
// of that song's stage until the food is eaten and the lid goes back on.
class Disk : public engine::Component {
 public:
  // Active: the disk is covered.
  engine::Ref<engine::GameObject> diskUp;
  // Its object is active while the food shows.
  engine::Ref<engine::SpriteRenderer> sprFood;
  Song song;
  engine::Ref<Food> food;
  std::function<void(Disk*)> onClick;
  // Where the food picture rests, remembered when it is shown; eating moves it away.
  engine::Vector3 restPosition;

  static void Describe(engine::TypeBuilder<Disk>& type);

  bool hasFood() const;
  bool isOpen() const;
  bool canOpen() const { return !hasFood() && !isOpen(); }

  // The disk's tap.
  void OnClick();
  // The lid comes off with the confirm sound.
  void OpenAnim();
  void ShowFood();
  // The lid back on, the food hidden and back at its rest.
  void Close();
};

}  // namespace tapline
