/*
 * Takes one skill button through ready, effect and refill. Show binds a skill and a callback, a
 * click starts the effect and sets isTriggered, and from then on Update adds frame time to
 * elapsedTime and derives the countdown text and the overlay from it. Those two fields are the
 * whole state of the cycle. The durations are asked of the skill again per click and per frame,
 * because its asset can disappear.
 */
#include "game/gameplay/hud/skill_item_controller.h"

#include <algorithm>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/value_type.h"
#include "game/core/debug_logger.h"

namespace tapline {

void SkillItemController::Describe(engine::TypeBuilder<SkillItemController>& type) {
  type.Field("icon", &SkillItemController::icon)
      .Field("imgRefill", &SkillItemController::imgRefill)
      .Field("countDown", &SkillItemController::countDown)
      .Field("extraInfo", &SkillItemController::extraInfo)
      .Field("button", &SkillItemController::button);
}

void SkillItemController::Awake() {
  if (engine::Button* pressed = button.Get()) pressed->onClick.AddListener([this] { OnClick(); });
}

void SkillItemController::Start() {
  ShowCountDown(false);
  SetRefill(0);
}

ISkill* SkillItemController::Skill() const {
  return dynamic_cast<ISkill*>(skill_.Get());
}

void SkillItemController::ShowCountDown(bool shown) {
  if (engine::UiText* text = countDown.Get()) text->GetGameObject()->SetActive(shown);
}

void SkillItemController::SetRefill(float fill) {
  if (engine::UiImage* overlay = imgRefill.Get()) overlay->SetFillAmount(fill);
}

void SkillItemController::Show(ISkill* shown, bool canTriggerSkill, ClickCallback onClick) {
  // ISkill is an interface, so the reference is taken by a cast to the engine object behind it;
  // null, or a skill that is no engine object, leaves the button without one.
  skill_ = engine::Ref<engine::Object>(dynamic_cast<engine::Object*>(shown));
  canTrigger = canTriggerSkill;
  onClickSkill = std::move(onClick);
  if (engine::UiImage* image = icon.Get()) image->SetSprite(shown ? shown->Icon() : nullptr);
  const auto* extra = dynamic_cast<const IExtraInfoSkill*>(shown);
  if (engine::UiText* text = extraInfo.Get()) text->SetText(extra ? extra->ExtraInfo() : std::string());
}

void SkillItemController::OnClick() {
  ISkill* shown = Skill();
  if (auto* active = dynamic_cast<IActiveSkill*>(shown); active && canTrigger && !isTriggered) {
    DebugLogger::Log("Trigger " + engine::ShortTypeName(typeid(*active)) + " skill");
    active->Trigger();
    SetRefill(0);
    ShowCountDown(active->EffectionDuration() > 0);
    if (engine::UiText* text = countDown.Get()) text->SetText(std::to_string(active->EffectionDuration()));
    isTriggered = true;
  }
  // Runs even when nothing was triggered, with null when no skill is bound.
  if (onClickSkill) onClickSkill(shown);
}

void SkillItemController::Update() {
  auto* active = dynamic_cast<IActiveSkill*>(Skill());
  if (!active || !isTriggered) return;
  elapsedTime += engine::Time::DeltaTime();
  const float duration = static_cast<float>(active->EffectionDuration());
  // Truncated: 1.2 seconds into a 5 second effect, 3.8 remain and 3 is shown.
  if (engine::UiText* text = countDown.Get())
    text->SetText(std::to_string(static_cast<int>(duration - elapsedTime)));
  if (elapsedTime <= duration) return;
  // Every refill frame, so an effect another button started meanwhile ends too.
  active->EndEffect();
  ShowCountDown(false);
  const float over = elapsedTime - duration;
  const float refill = static_cast<float>(active->RefillTimeInSeconds());
  // A refill time of 0 counts as the quotient's floor of 1: the overlay is empty at once.
  const float share = refill > 0 ? over / refill : 1;
  // With an effect of 5 and a refill of 10 seconds, 7.5 elapsed gives a share of 0.25 and a fill
  // of 0.75.
  SetRefill(1 - std::min(1.0f, share));
  if (over <= refill) return;
  isTriggered = false;
  // OnClick doesn't clear the timer, so the next cycle relies on this.
  elapsedTime = 0;
}

}  // namespace tapline
