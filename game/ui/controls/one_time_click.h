#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

// An object shown until its first press, also across restarts: the press is remembered as the integer 0
// under `key` (empty: the object's name) in the preferences.
class OneTimeClick : public engine::Component {
 public:
  std::string key;

  void Start() override;
  void Click();
  // Forgets the press; the object shows again from its next start-up, not now.
  void ResetClick();

  static void Describe(engine::TypeBuilder<OneTimeClick>& type);
};

}  // namespace tapline
