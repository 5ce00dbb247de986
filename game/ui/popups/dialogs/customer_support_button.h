#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

// Opens the community group's invite page. Present only while server features are on, decided once at
// start; a later change of the remote switch shows the next time the screen is built.
class CustomerSupportButton : public engine::Component {
 public:
  void Start() override;
  void OpenDiscord();

  static void Describe(engine::TypeBuilder<CustomerSupportButton>& type);
};

}  // namespace tapline
