#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

// The privacy-policy button: shown only while the game has a policy page to open.
class PrivacyPolicyUI : public engine::Component {
 public:
  void Start() override;
  void OnClick();

  static void Describe(engine::TypeBuilder<PrivacyPolicyUI>& type);
};

}  // namespace tapline
