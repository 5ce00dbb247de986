#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace engine {

class Material;

// What a shader kind draws from its material's properties. The renderer draws a tint and an additive flash,
// so a kind says how its own properties (floats, say) turn into those two; it starts from what every
// material draws ("_Color" and "_EmisColor") and may change both. Kinds without an entry draw that alone.
class ShaderKinds {
 public:
  using Shading = std::function<void(const Material& material, Color& tint, Color& flash)>;

  // A later registration of the same shader replaces the earlier one.
  static void Register(std::string shader, Shading shading);
  // Null when the shader has no entry.
  static const Shading* Find(std::string_view shader);
};

}  // namespace engine
