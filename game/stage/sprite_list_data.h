#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "engine/render/sprite.h"

namespace tapline {

// The frames of one sprite animation; note skins keep one per lane.
struct SpriteListData {
  std::vector<engine::Ref<engine::Sprite>> sprites;

  static void Describe(engine::RecordBuilder<SpriteListData>& r) {
    r.Field("sprites", &SpriteListData::sprites);
  }
};

}  // namespace tapline
