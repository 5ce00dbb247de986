#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

// A button's way to the support panel of the open scene, which other screens (settings) carry.
class SupportPanelOpener : public engine::Component {
 public:
  void OnClick();

  static void Describe(engine::TypeBuilder<SupportPanelOpener>& type);
};

}  // namespace tapline
