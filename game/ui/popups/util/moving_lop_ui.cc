/*
 * Applies MovingLoop's swing to a widget's anchored position on one axis, using the same
 * SwingValue and DrawPhase. The rect is looked up at each enable and used by every later update.
 */
#include "game/ui/popups/util/moving_lop_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/ui/popups/util/moving_loop.h"

namespace tapline {

void MovingLopUI::OnEnable() {
  phase = DrawPhase(speed);
  if (engine::Random::Value() <= 0.5f) speed = -speed;
  rect_ = engine::RectTransform::Of(*GetGameObject());
}

void MovingLopUI::Update() {
  if (!rect_) return;
  // The current position is read first so that the axis not being swung keeps its value.
  engine::Vector2 position = rect_->AnchoredPosition();
  const float value = SwingValue(range, speed, phase, engine::Time::GameTime());
  (isHorizontal ? position.x : position.y) = value;
  rect_->SetAnchoredPosition(position);
}

void MovingLopUI::Describe(engine::TypeBuilder<MovingLopUI>& type) {
  type.Field("range", &MovingLopUI::range)
      .Field("speed", &MovingLopUI::speed)
      .Field("isHorizontal", &MovingLopUI::isHorizontal)
      .Field("phase", &MovingLopUI::phase);
}

}  // namespace tapline
