#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/render/sprite.h"

namespace engine {
class Dropdown;
}  // namespace engine

namespace tapline {

// The ranking avatar picker: a drop-down of the catalogue's character icons whose choice is stored as
// the player avatar id (the icon's object name). Each choice may be followed by an interstitial.
class NormalPlayerUI : public engine::Component {
 public:
  engine::Ref<engine::Dropdown> dropdownAvatar;
  // Shown while no icon matches the stored id.
  engine::Ref<engine::GameObject> gNoAvatar;
  // Taken from the catalogue by the first picker of the run and kept: later icons do not appear.
  inline static std::optional<std::vector<engine::Ref<engine::Sprite>>> avatarIcons;

  void Start() override;
  // Stores the icon at `index` (nothing outside the list), then asks for an interstitial.
  void UpdateAvatar(int index);

  static void Describe(engine::TypeBuilder<NormalPlayerUI>& type);

 private:
  void ShowNoAvatar();
};

}  // namespace tapline
