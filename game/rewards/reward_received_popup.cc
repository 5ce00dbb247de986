/*
 * Switches one popup object between its icon form and its message form, and closes it. Both forms
 * write all three texts, blanking those they do not use, because the same object serves entry
 * after entry.
 */
#include "game/rewards/reward_received_popup.h"

#include "game/rewards/reward_system.h"
#include "game/ui/layout/image_util.h"

namespace tapline {

void RewardReceivedPopup::Describe(engine::TypeBuilder<RewardReceivedPopup>& type) {
  type.Field("rewardIcon", &RewardReceivedPopup::rewardIcon)
      .Field("rewardText", &RewardReceivedPopup::rewardText)
      .Field("numText", &RewardReceivedPopup::numText)
      .Field("guideText", &RewardReceivedPopup::guideText)
      .Field("container", &RewardReceivedPopup::container)
      .Operation("Hide", &RewardReceivedPopup::Hide);
}

void RewardReceivedPopup::ShowRewardPopup(engine::Sprite* icon, const std::string& amount,
                                          const std::string& guide) {
  // The message form leaves the container inactive, so a reused popup has to turn it back on.
  if (container) container->SetActive(true);
  if (numText) numText->SetText(amount);
  if (guideText) guideText->SetText(guide);
  if (rewardText) rewardText->SetText("");
  if (rewardIcon) {
    rewardIcon->SetSprite(icon);
    // Comes after SetSprite, since the fit depends on the new picture's aspect.
    ImageUtil::FitHeightToSpriteAspect(rewardIcon.Get());
  }
  GetGameObject()->SetActive(true);
}

void RewardReceivedPopup::ShowRewardPopup(const std::string& message) {
  // The picture stays as it was: the hidden group hides it.
  if (container) container->SetActive(false);
  if (rewardText) rewardText->SetText(message);
  if (numText) numText->SetText("");
  if (guideText) guideText->SetText("");
  GetGameObject()->SetActive(true);
}

void RewardReceivedPopup::Hide() {
  // Hidden first: the call below may show this same object again for the next entry, which the
  // reverse order would hide at once.
  GetGameObject()->SetActive(false);
  RewardSystem::Ins()->ShowRewardReceivedPopup();
}

}  // namespace tapline
