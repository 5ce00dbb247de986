#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/texture.h"

namespace engine {

// How a renderer draws: a shader kind by name and a bag of named properties. The renderer reads
// "_Color" (a tint multiplied into the renderer's colour, alpha included) and "_EmisColor" (a flash added
// inside the sprite's shape, its rgb scaled by its alpha), and what the shader's kind makes of the rest
// (ShaderKinds); other properties are for game code.
class Material : public Object {
 public:
  static constexpr std::string_view kDefaultShader = "Sprites/Default";
  static constexpr std::string_view kColor = "_Color";
  static constexpr std::string_view kFlashColor = "_EmisColor";

  // Every material starts with a white "_Color".
  explicit Material(std::string shader = std::string(kDefaultShader));
  // An independent copy: changing one never changes the other.
  Material(const Material& other) = default;

  // The built-in material sprites use when they are given none.
  static Material* Default();

  const std::string& Shader() const { return shader_; }
  void SetShader(std::string shader) { shader_ = std::move(shader); }
  bool SameShader(const Material& other) const { return shader_ == other.shader_; }

  bool HasProperty(std::string_view name) const;
  // Missing properties read as 0, clear and null.
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, Color value);
  Texture* GetTexture(std::string_view name) const;
  void SetTexture(std::string_view name, Texture* texture);

  Color GetMainColor() const { return GetColor(kColor); }
  void SetMainColor(Color color) { SetColor(kColor, color); }
  Texture* MainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(Texture* texture) { SetTexture("_MainTex", texture); }

  // What the renderer applies: the tint, and the flash colour already scaled by its alpha; a shader kind
  // with an entry in ShaderKinds works its own properties into both.
  Color Tint() const;
  Color Flash() const;

 private:
  void Shade(Color& tint, Color& flash) const;

  std::string shader_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, Ref<Texture>, std::less<>> textures_;
};

}  // namespace engine
