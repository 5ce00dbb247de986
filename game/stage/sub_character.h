#pragma once

#include "engine/core/component_type.h"
#include "game/stage/character.h"

namespace tapline {

// A character's tinted shadow, one layer behind it, that sings the other notes of a group while the
// character sings the main one. It hides (alpha 0) as soon as its animator is back at rest.
class SubCharacter : public Character {
 public:
  static void Describe(engine::TypeBuilder<SubCharacter>& type);

  void Update() override;
  // Places the topmost renderer at `order`, the others keeping their distances below it.
  void SetSortingOrder(int order) override;
  // Takes the character's spot and scale, and its red, green and blue into the shadow's colour record.
  void CopyProperty(const Character& character);
};

}  // namespace tapline
