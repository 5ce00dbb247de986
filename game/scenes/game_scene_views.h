#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"

namespace tapline {

class GameUI;
class HealthBar;
class TextScoreBonusEffect;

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

// The health as the share of the bar's maximum: the fill spans that part of its parent's width.
class HealthBarView : public engine::Component {
 public:
  engine::Ref<HealthBar> healthBar;
  engine::Ref<engine::RectTransform> fill;

  static void Describe(engine::TypeBuilder<HealthBarView>& type);
  void LateUpdate() override;
};

// Sits beside a TextScoreBonusEffect and its label: shows the judgement and the combo for the effect's
// display time after each play of it, above the texts played before. Pooled copies of the judgement text
// stay active when they go back to their pool, so the time since the last play decides what shows.
class JudgementTextView : public engine::Component {
 public:
  engine::Ref<TextScoreBonusEffect> effect;
  engine::Ref<engine::UiText> label;

  static void Describe(engine::TypeBuilder<JudgementTextView>& type);
  void LateUpdate() override;

 private:
  // The effect's order number of the play on show; a new play has a new one.
  int shownOrder_ = -1;
  float shownAt_ = 0;
};

}  // namespace tapline
