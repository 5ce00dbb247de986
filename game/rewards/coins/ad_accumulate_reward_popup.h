#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/rewards/list_reward_data.h"
#include "game/ui/animation/check_box_animation.h"

namespace tapline {

// The progress of the ad-accumulate reward shown before an interstitial: one box per ad of a cycle, the
// bar, the reward to come and the day's count. A full cycle plays the completion sequence, which grants
// that reward; closing is refused while it runs. The continuations run when the popup closes.
class AdAccumulateRewardPopup : public engine::Component {
 public:
  static constexpr float kTweenSeconds = 0.5f;

  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::UiText> titleTxt;
  engine::Ref<engine::UiImage> progressImg;
  std::vector<engine::Ref<CheckBoxAnimation>> checkBoxAnimations;
  engine::Ref<engine::UiImage> rewardIconImg;
  engine::Ref<engine::UiText> rewardDescriptionTxt;
  engine::Ref<engine::UiText> numRewardRemainTxt;
  // The rewards granted in turn; set by the controller that made the popup.
  engine::Ref<ListRewardData> rewards;
  std::vector<std::function<void()>> onHideCallbacks;
  bool canHide = true;

  void Show(std::function<void()> onHide);
  // The close control's operation, refused while the completion sequence runs.
  void Hide();
  void ShowProgress(int numAdAccumulate);
  bool IsOpen() const;

  static void Describe(engine::TypeBuilder<AdAccumulateRewardPopup>& type);

 private:
  engine::Routine PlayRewardSequence();
  // Entry (rewards received today) modulo the list's length; null for an empty list.
  const RewardData* RewardToCome() const;
};

}  // namespace tapline
