#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace tapline {

// A panel that switches two lists of objects with its own visibility: while it is enabled the first list
// is on and the second off, and the reverse once it is disabled. The second list is applied last, so an
// object in both follows it.
class ObjectDisplayController : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> listObjectsEnable;
  std::vector<engine::Ref<engine::GameObject>> listObjectsDisable;

  void Show();
  void Hide();

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(engine::TypeBuilder<ObjectDisplayController>& type);

 private:
  void Apply(bool shown);
};

}  // namespace tapline
