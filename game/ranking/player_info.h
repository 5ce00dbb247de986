#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// The coin header of the menu screens. So far it shows the stored coins and whether coins may still be
// earned by ads today, and it is refreshed through PlayerInfoController for as long as it exists, also
// while the coin system is off and it has hidden itself.
class PlayerInfo : public engine::Component {
 public:
  engine::Ref<engine::UiText> coinText;
  engine::Ref<engine::GameObject> getMoreCoinButton;

  void Start() override;
  void OnDestroy() override;
  void UpdateInfo();
  void UpdateCoinInfo();

  static void Describe(engine::TypeBuilder<PlayerInfo>& type);
};

}  // namespace tapline
