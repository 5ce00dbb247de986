#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// The popup that shows one granted thing: the icon form (picture, amount line, guide line) or the message
// form (one sentence). Closing it shows the next waiting entry of RewardSystem.
class RewardReceivedPopup : public engine::Component {
 public:
  engine::Ref<engine::UiImage> rewardIcon;
  engine::Ref<engine::UiText> rewardText;
  engine::Ref<engine::UiText> numText;
  engine::Ref<engine::UiText> guideText;
  // The icon form's parts.
  engine::Ref<engine::GameObject> container;

  void ShowRewardPopup(engine::Sprite* icon, const std::string& amount, const std::string& guide);
  void ShowRewardPopup(const std::string& message);
  // The close control's operation.
  void Hide();

  static void Describe(engine::TypeBuilder<RewardReceivedPopup>& type);
};

}  // namespace tapline
