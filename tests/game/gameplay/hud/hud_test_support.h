#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {

// A world with ten digit sprites (index = digit value) and helpers to make sprite slots and read them.
class HudTest : public engine::testing::WorldTest {
 protected:
  HudTest() : texture_(std::make_unique<engine::Texture2D>(4, 4)) {
    for (int digit = 0; digit < 10; ++digit) digitSprites_.push_back(engine::Sprite::Create(texture_.get()));
  }

  std::vector<engine::Ref<engine::Sprite>> Digits() const {
    std::vector<engine::Ref<engine::Sprite>> digits;
    for (const auto& sprite : digitSprites_) digits.emplace_back(sprite.get());
    return digits;
  }

  static engine::SpriteRenderer* SpriteChild(const std::string& name, engine::Transform* parent,
                                             float localY = 0) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->GetTransform()->SetParent(parent, false);
    object->GetTransform()->SetLocalPosition({0, localY, 0});
    return object->AddComponent<engine::SpriteRenderer>();
  }

  // What the slots show, first to last: the digit of a shown slot, "-" for a hidden one.
  std::string Shown(const std::vector<engine::Ref<engine::SpriteRenderer>>& slots) const {
    std::string shown;
    for (const auto& slot : slots) {
      if (!slot->GetGameObject()->ActiveSelf()) {
        shown += '-';
        continue;
      }
      for (size_t digit = 0; digit < digitSprites_.size(); ++digit)
        if (slot->GetSprite() == digitSprites_[digit].get()) shown += static_cast<char>('0' + digit);
    }
    return shown;
  }

  void Seconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

 private:
  std::unique_ptr<engine::Texture2D> texture_;
  std::vector<std::unique_ptr<engine::Sprite>> digitSprites_;
};

}  // namespace tapline::testing
