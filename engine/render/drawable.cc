/*
 * Gives a drawable its sort key and its material, which is its own instance if it has one, else
 * the assigned material, else the built-in default. GetMaterial turns that choice into a private
 * instance, which wins until SetSharedMaterial drops it.
 */
#include "engine/render/drawable.h"

#include "engine/render/sorting_layers.h"

namespace engine {

void Drawable::Describe(TypeBuilder<Drawable>& type) {
  type.Field("sortingLayerName", &Drawable::sortingLayerName_)
      .Field("sortingOrder", &Drawable::sortingOrder_);
}

Drawable::Drawable(const Drawable& other)
    : Component(other),
      sortingLayerName_(other.sortingLayerName_),
      sortingOrder_(other.sortingOrder_),
      sharedMaterial_(other.sharedMaterial_),
      instance_(other.instance_ ? std::make_unique<Material>(*other.instance_) : nullptr) {}

SortKey Drawable::Key() const {
  return {SortingLayers::Order(sortingLayerName_), sortingOrder_};
}

Material* Drawable::SharedMaterial() const {
  if (instance_) return instance_.get();
  if (Material* m = sharedMaterial_.Get()) return m;
  return Material::Default();
}

void Drawable::SetSharedMaterial(Material* material) {
  // Destroys the instance, so a pointer got earlier from GetMaterial is dead after this.
  instance_.reset();
  sharedMaterial_ = material;
}

Material* Drawable::GetMaterial() {
  if (!instance_) {
    // Read while instance_ is still null, so the copy starts from the assigned or default
    // material.
    const Material* base = SharedMaterial();
    instance_ = std::make_unique<Material>(*base);
    instance_->SetName(base->Name() + " (Instance)");
  }
  return instance_.get();
}

}  // namespace engine
