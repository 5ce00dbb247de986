#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/render/material.h"

namespace tapline {

// Runs every image its camera renders through `material` (the camera's full-screen pass) while enabled;
// without a material the image is copied unchanged. A material swapped at run time applies to the
// next image.
class FullScreenShaderEffect : public engine::Component {
 public:
  engine::Ref<engine::Material> material;

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

  static void Describe(engine::TypeBuilder<FullScreenShaderEffect>& type);

 private:
  void Apply(engine::Material* pass);
};

}  // namespace tapline
