#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "game/gameplay/judgement_state.h"

namespace tapline {

// The judgement text of a hit: the judgement, the combo digits (hidden for "" and "0") and the timing text,
// drawn at a sorting order; it goes back to its pool when shown for its time.
class TextScoreBonusEffect : public engine::Component {
 public:
  // The pool key of its template.
  std::string id;
  float displayTime = 0.5f;

  // What the text shows now.
  JudgementState shownState = JudgementState::BAD;
  std::string comboText;
  std::string timingText;
  int sortingOrder = 0;

  static void Describe(engine::TypeBuilder<TextScoreBonusEffect>& type);
  void PlayEffectByState(JudgementState state, const std::string& combo, const std::string& timing,
                         int order);
  bool IsComboShown() const { return !comboText.empty() && comboText != "0"; }
};

}  // namespace tapline
