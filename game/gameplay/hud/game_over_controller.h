#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"

namespace engine {
class Animator;
}  // namespace engine

namespace tapline {

class Character;

// The game-over panel: each time it is shown it either leaves the stage's custom game-over animation to
// play (its own pictures hidden) or slides the character image from the player's place to the centre and
// then grows the next button; the next button leads on to the revive offer or the end.
class GameOverController : public engine::Component {
 public:
  static constexpr float kSlideSeconds = 1;
  static constexpr float kButtonSeconds = 0.5f;
  static constexpr float kButtonScale = 0.6f;
  // After "Confirm" on a custom animation, before the panel goes.
  static constexpr float kConfirmSeconds = 1;

  std::vector<engine::Ref<engine::GameObject>> listGameOverObject;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Transform> charSprite;
  engine::Ref<engine::Transform> btnNext;
  engine::Vector3 charPosStart;

  static void Describe(engine::TypeBuilder<GameOverController>& type);
  void OnEnable() override;

  void OnClickNextBtn();
  // Shows the character's game-over figure on `charSprite`'s image, else its losing icon; with neither
  // the image stays hidden rather than showing a stand-in.
  void ShowFigureOf(const Character& character);

 private:
  void ShowNextButton();
  engine::Routine FinishCustomGameOverCor();
  void FinishCustomGameOver();
};

}  // namespace tapline
