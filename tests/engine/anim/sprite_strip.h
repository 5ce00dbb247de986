#pragma once

#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine::testing {

// A texture cut into `count` one-texel sprites, so tests can tell frames apart by identity.
class SpriteStrip {
 public:
  explicit SpriteStrip(int count) : texture_(std::make_unique<Texture2D>(count, 1)) {
    for (int i = 0; i < count; ++i)
      sprites_.push_back(Sprite::Create(texture_.get(), Rect(static_cast<float>(i), 0, 1, 1), {0.5f, 0.5f}));
  }
  Sprite* operator[](int index) const { return sprites_[index].get(); }

 private:
  std::unique_ptr<Texture2D> texture_;
  std::vector<std::unique_ptr<Sprite>> sprites_;
};

}  // namespace engine::testing
