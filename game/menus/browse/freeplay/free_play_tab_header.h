#pragma once

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"
#include "game/ui/controls/tab_controller.h"

namespace tapline {

// A tab of the classic and the practice strips: a tab with an icon that remembers the week number and the
// mod id of the mod it opens (both empty for ALL, NEW and Favorite).
class FreePlayTabHeader : public TabHeader {
 public:
  engine::Ref<engine::UiImage> icon;
  int week = 0;
  std::string modId;

  static void Describe(engine::TypeBuilder<FreePlayTabHeader>& type);

  // Shows `sprite` when one is given (else the template's stays), then fits the icon's height to it.
  void SetIcon(engine::Sprite* sprite);
};

}  // namespace tapline
