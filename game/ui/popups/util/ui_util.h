#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

// Button actions for the game's store page, bound to widgets' click events in the layout.
class UiUtil : public engine::Component {
 public:
  // Asks for a five-star review first (the common popup, closable by a touch outside); "Yes" opens the
  // store page, then hides the popup.
  void NoticeAndOpenStore();
  void OpenStore();

  static void Describe(engine::TypeBuilder<UiUtil>& type);
};

}  // namespace tapline
