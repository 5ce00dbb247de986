#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

class GameController;

// The in-play HUD. So far: the score line under the lanes.
class GameUI : public engine::Component {
 public:
  // The line as last written.
  std::string scoreInfoText;

  static void Describe(engine::TypeBuilder<GameUI>& type);
  // Rewrites the score line from the running controller: score, misses, accuracy and rating, or the
  // bot-play and auto-play marks in their place.
  void UpdateScoreInfo();
  static std::string FormatScoreInfo(const GameController& controller);
};

}  // namespace tapline
