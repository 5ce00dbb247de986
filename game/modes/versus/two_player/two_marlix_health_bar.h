#pragma once

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/ui_text.h"
#include "game/gameplay/hud/health_bar.h"

namespace tapline {

class ITwoMarlixGamePlay;

// The two-player game's bar: not health but the two scores' shares. The fill shows the second side's
// share, the slider the first side's; beside it both scores and both score multipliers. Health changes
// from anywhere leave it as it is, so a two-player song never ends by running out of health.
class TwoMarlixHealthBar : public HealthBar {
 public:
  engine::Ref<engine::UiText> txtOpponentHealth;
  engine::Ref<engine::UiText> txtPlayerHealth;
  engine::Ref<engine::UiText> txtOpponentScoreRatio;
  engine::Ref<engine::UiText> txtPlayerScoreRatio;

  static void Describe(engine::TypeBuilder<TwoMarlixHealthBar>& type);

  // Both scores at 0; with player 1 on character 1 the bar turns to face the lower board's player.
  void Start() override;

  void UpdateBar(int flag) override;
  void Decrease(float amount) override;
  void Decrease(float amount, int floor) override;
  void Increase(int count) override;

  // Redraws from the two scores alone: share x = s1 / (s1 + s2), 0.5 before any point.
  void UpdateBar(const ITwoMarlixGamePlay& match);
  void UpdateHealthText(int firstScore, int secondScore);
  // "Score x1", "Score x1.5": the general number form, no trailing zeros.
  void UpdateScoreRatioText(float firstMultiplier, float secondMultiplier);
  // The first side's share of the points.
  static float Share(int firstScore, int secondScore);
};

}  // namespace tapline
