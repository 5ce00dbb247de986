#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"

namespace engine {

// Base of the components the Renderer draws in the world (sprites, particles): sorting, material, and
// the items they add to a camera's view. The Renderer gathers every enabled one on an active object and
// asks it to submit when the camera's culling mask holds its object's layer.
class Drawable : public Component {
 public:
  Drawable() = default;
  // A copy gets its own copy of the material instance, never a share of it.
  Drawable(const Drawable& other);

  // The sorting fields, so that data documents can place drawings in front of each other.
  static void Describe(TypeBuilder<Drawable>& type);

  const std::string& SortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  SortKey Key() const;

  // The material drawn with: this renderer's instance once made, else the assigned one, else the built-in
  // default.
  Material* SharedMaterial() const;
  // Assigning drops the instance.
  void SetSharedMaterial(Material* material);
  // This renderer's own copy of its material, made on first call; changing it changes no other renderer.
  Material* GetMaterial();

  virtual void Submit(const RenderView& view, DrawList& out) const = 0;

 private:
  std::string sortingLayerName_{"Default"};
  int sortingOrder_ = 0;
  Ref<Material> sharedMaterial_;
  std::unique_ptr<Material> instance_;
};

}  // namespace engine
