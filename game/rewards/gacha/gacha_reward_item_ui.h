#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// One prize cell of the gacha board: the prize's picture and amount over a tinted background, and the
// highlight the spin fades in and out.
class GachaRewardItemUI : public engine::Component {
 public:
  // The reward the cell shows; the spin stops on a cell of the drawn reward's id.
  std::string rewardId;
  engine::Ref<engine::UiImage> icon;
  engine::Ref<engine::UiText> numText;
  engine::Ref<engine::UiImage> selected;
  engine::Ref<engine::UiImage> backgroundImg;

  // The amount reads "x<num>", or nothing below 1.
  void SetInfo(const std::string& id, engine::Sprite* picture, int num);
  // A background picture replaces the cell's own only when given; the tint always applies.
  void SetBackground(engine::Sprite* background, engine::Color tint);
  void SetHighlight(float alpha);
  float Highlight() const;

  static void Describe(engine::TypeBuilder<GachaRewardItemUI>& type);
};

}  // namespace tapline
