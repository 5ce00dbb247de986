#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace engine {

class GameObject;

// Fades, disables or makes touch-transparent a whole widget subtree. Groups multiply down the
// hierarchy until one that ignores its parents.
class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  bool Interactable() const { return interactable_; }
  // Selectables below change their look at once.
  void SetInteractable(bool interactable);
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

  // Whether the enabled groups on `object` and above let its selectables be used.
  static bool AllowsInteraction(const GameObject* object);

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<CanvasGroup>& type);

 private:
  void NotifySelectables();

  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
