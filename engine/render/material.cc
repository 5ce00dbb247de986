/*
 * Keeps a material's named floats, colours and textures in separate maps and reduces them to the
 * two colours a renderer applies. Getters go through Lookup, which returns a fallback without
 * inserting the name. Tint and Flash each run the whole of Shade and keep one of its two results.
 */
#include "engine/render/material.h"

#include "engine/render/shader_kinds.h"

namespace engine {

namespace {
template <class Map, class T>
T Lookup(const Map& map, std::string_view name, T fallback) {
  auto it = map.find(name);
  return it == map.end() ? fallback : it->second;
}
// The maps' transparent comparator lets find take the view itself, so a string key is built only
// for a new name.
template <class Map, class T>
void Store(Map& map, std::string_view name, T value) {
  auto it = map.find(name);
  if (it == map.end())
    map.emplace(std::string(name), std::move(value));
  else
    it->second = std::move(value);
}
}  // namespace

Material::Material(std::string shader) : shader_(std::move(shader)) {
  // The parameter has been moved from by now, so the name comes from the member.
  SetName(shader_);
  SetMainColor(Color::White());
}

Material* Material::Default() {
  // Never freed: handles to it stay valid until the process ends.
  static Material* material = [] {
    auto* m = new Material();
    m->SetName("Sprites-Default");
    return m;
  }();
  return material;
}

bool Material::HasProperty(std::string_view name) const {
  return floats_.contains(name) || colors_.contains(name) || textures_.contains(name);
}

float Material::GetFloat(std::string_view name) const {
  return Lookup(floats_, name, 0.0f);
}
void Material::SetFloat(std::string_view name, float value) {
  Store(floats_, name, value);
}
Color Material::GetColor(std::string_view name) const {
  return Lookup(colors_, name, Color::Clear());
}
void Material::SetColor(std::string_view name, Color value) {
  Store(colors_, name, value);
}
Texture* Material::GetTexture(std::string_view name) const {
  return Lookup(textures_, name, Ref<Texture>()).Get();
}
void Material::SetTexture(std::string_view name, Texture* texture) {
  Store(textures_, name, Ref<Texture>(texture));
}

void Material::Shade(Color& tint, Color& flash) const {
  // Falls back to white, not GetColor's clear, because a clear tint would blank whatever it
  // multiplies.
  tint = Lookup(colors_, kColor, Color::White());
  const Color f = GetColor(kFlashColor);
  flash = {f.r * f.a, f.g * f.a, f.b * f.a, f.a};
  // Runs last, so the kind's function receives the finished tint and scaled flash and can change
  // both.
  if (const ShaderKinds::Shading* kind = ShaderKinds::Find(shader_)) (*kind)(*this, tint, flash);
}

Color Material::Tint() const {
  Color tint, flash;
  Shade(tint, flash);
  return tint;
}

Color Material::Flash() const {
  Color tint, flash;
  Shade(tint, flash);
  return flash;
}

}  // namespace engine
