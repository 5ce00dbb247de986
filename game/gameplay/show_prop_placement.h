#pragma once

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace tapline {

// On a show prop of the stage (the card the player rubs, the cheer board): where the stage comes close (a
// wide screen), the prop's place may lie behind the HUD's health or time bar. Each frame the prop then
// stands instead in the free column beside the lanes on its side of the stage, just under the bars, so the
// player sees it whole; elsewhere it keeps its place on the stage.
class ShowPropPlacement : public engine::Component {
 public:
  void LateUpdate() override;

 private:
  // The prop's own place on the stage, taken on the first frame.
  engine::Vector3 home_;
  bool hasHome_ = false;
};

}  // namespace tapline
