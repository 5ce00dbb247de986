#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// A label that shows the build's version once, at start; later changes of the version text do not reach it.
class GameVersionInfo : public engine::Component {
 public:
  engine::Ref<engine::UiText> gameVersionText;

  void Start() override;

  static void Describe(engine::TypeBuilder<GameVersionInfo>& type);
};

}  // namespace tapline
