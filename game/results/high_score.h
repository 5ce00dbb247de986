#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/game_mode.h"

namespace tapline {

// A high-score label. So far RefreshInfo: the stored high score of a key, or the label hidden.
class HighScore : public engine::Component {
 public:
  engine::Ref<engine::UiText> text;
  // Puts the translated "HighScore: " before the number.
  bool showPrefix = true;

  static void Describe(engine::TypeBuilder<HighScore>& type);

  // A stored high score of 1 or more is shown with thousands separators and the label shown; otherwise
  // the label is hidden.
  void RefreshInfo(GameMode mode, const std::string& key);
};

}  // namespace tapline
