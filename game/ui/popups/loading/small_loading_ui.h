#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"

namespace tapline {

// A small indicator shown over a screen while its data loads from the server, with or without a dim
// background. Showing and hiding only switch its object; it lives for the rest of the run.
class SmallLoadingUI : public engine::Component {
 public:
  static constexpr const char* kTemplatePath = "SmallLoadingCanvas";

  engine::Ref<engine::GameObject> bg;  // the dim background; may be unset

  // Made from the template on first use and kept across scene loads; null (logged) when it is missing.
  static SmallLoadingUI* Instance();

  void ShowLoading(bool showBackground);
  // `bg` keeps its state.
  void HideLoading();

  static void Describe(engine::TypeBuilder<SmallLoadingUI>& type);
};

}  // namespace tapline
