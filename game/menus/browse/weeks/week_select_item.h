#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/ui_text.h"
#include "game/stage/character.h"

namespace tapline {

// The item a week template carries: its track slots in display order and an optional character that the
// week select moves on the beat. It has no behaviour of its own.
class WeekSelectItem : public engine::Component {
 public:
  std::vector<engine::Ref<engine::UiText>> listTrack;
  engine::Ref<Character> character;

  static void Describe(engine::TypeBuilder<WeekSelectItem>& type) {
    type.Field("listTrack", &WeekSelectItem::listTrack).Field("character", &WeekSelectItem::character);
  }
};

}  // namespace tapline
