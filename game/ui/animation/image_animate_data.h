#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "engine/render/sprite.h"

namespace tapline {

// A named list of frames that an ImageAnimate can play instead of its default list.
struct ImageAnimateData {
  std::string name;
  std::vector<engine::Ref<engine::Sprite>> spriteList;

  static void Describe(engine::RecordBuilder<ImageAnimateData>& r);
};

}  // namespace tapline
