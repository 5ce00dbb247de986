/*
 * Fills one prize cell of the gacha board and drives its highlight, whose only state is the alpha
 * of the `selected` image. A part whose reference is empty is skipped, so a cell wired with fewer
 * parts still works.
 */
#include "game/rewards/gacha/gacha_reward_item_ui.h"

namespace tapline {

void GachaRewardItemUI::Describe(engine::TypeBuilder<GachaRewardItemUI>& type) {
  type.Field("rewardId", &GachaRewardItemUI::rewardId)
      .Field("icon", &GachaRewardItemUI::icon)
      .Field("numText", &GachaRewardItemUI::numText)
      .Field("selected", &GachaRewardItemUI::selected)
      .Field("backgroundImg", &GachaRewardItemUI::backgroundImg);
}

void GachaRewardItemUI::SetInfo(const std::string& id, engine::Sprite* picture, int num) {
  rewardId = id;
  if (engine::UiImage* image = icon.Get()) image->SetSprite(picture);
  // An amount of 3 reads "x3"; 0 or less clears the text, so a refilled cell keeps no stale
  // number.
  if (engine::UiText* text = numText.Get()) text->SetText(num >= 1 ? "x" + std::to_string(num) : "");
}

void GachaRewardItemUI::SetBackground(engine::Sprite* background, engine::Color tint) {
  engine::UiImage* image = backgroundImg.Get();
  if (!image) return;
  if (background) image->SetSprite(background);
  image->SetColor(tint);
}

void GachaRewardItemUI::SetHighlight(float alpha) {
  engine::UiImage* image = selected.Get();
  if (!image) return;
  // Only the alpha is replaced, so the image keeps its own tint through the fade.
  engine::Color color = image->GetColor();
  color.a = alpha;
  image->SetColor(color);
}

float GachaRewardItemUI::Highlight() const {
  const engine::UiImage* image = selected.Get();
  return image ? image->GetColor().a : 0;
}

}  // namespace tapline
