#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"

namespace tapline {

class GameUI;

// Views of the in-play HUD values on the game scene's canvas. The HUD components keep the values; these
// only draw them, once per frame after play has changed them.

// The score line as GameUI last wrote it.
class ScoreLineView : public engine::Component {
 public:
  engine::Ref<GameUI> gameUI;
  engine::Ref<engine::UiText> label;

  static void Describe(engine::TypeBuilder<ScoreLineView>& type);
  void LateUpdate() override;
};

}  // namespace tapline
