#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

// The combo count shown at the end of a clean turn.
class ComboTextEffect : public engine::Component {
 public:
  // The count shown last; 0 before any.
  int shownCount = 0;

  static void Describe(engine::TypeBuilder<ComboTextEffect>& type);
  void ShowComboText(int count);
};

}  // namespace tapline
