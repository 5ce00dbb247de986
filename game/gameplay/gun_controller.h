#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

// The shooting mode's gun. So far only what the HUD needs: the gun that started last, whose object the
// HUD hides for cut-scenes and panels and shows again for play.
class GunController : public engine::Component {
 public:
  // The gun that started last; null while no gun has started.
  inline static engine::Ref<GunController> ins;

  std::string gunID;

  static void Describe(engine::TypeBuilder<GunController>& type);
  void Start() override;
};

}  // namespace tapline
