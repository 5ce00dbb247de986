#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/cosmetics/skills/skill_interfaces.h"

namespace tapline {

// One skill's button. Where it may trigger (in play), a click on an active skill starts its effect; the
// button then counts the effect down, refills over the skill's refill time in scaled time (so a pause
// holds it), and takes the next click once the refill is over. A click always reaches the callback.
class SkillItemController : public engine::Component {
 public:
  using ClickCallback = std::function<void(ISkill*)>;

  engine::Ref<engine::UiImage> icon;
  // Fill 0 shows nothing, 1 covers the button.
  engine::Ref<engine::UiImage> imgRefill;
  engine::Ref<engine::UiText> countDown;
  engine::Ref<engine::UiText> extraInfo;
  // The button whose click is OnClick.
  engine::Ref<engine::Button> button;
  ClickCallback onClickSkill;
  bool canTrigger = false;
  float elapsedTime = 0;
  bool isTriggered = false;

  static void Describe(engine::TypeBuilder<SkillItemController>& type);

  void Awake() override;
  void Start() override;
  void Update() override;

  void Show(ISkill* skill, bool canTriggerSkill, ClickCallback onClick);
  void OnClick();
  // The skill shown; null once its asset is gone.
  ISkill* Skill() const;

 private:
  void ShowCountDown(bool shown);
  void SetRefill(float fill);

  // The skill asset, non-owning.
  engine::Ref<engine::Object> skill_;
};

}  // namespace tapline
