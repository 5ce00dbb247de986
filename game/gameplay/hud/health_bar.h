#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/cosmetics/skills/skill_interfaces.h"
#include "game/ui/animation/image_animate.h"

namespace tapline {

class MapData;

// The player's health, between 0 and MAX_HEALTH, and its drawing: the fill shows the lost share, the
// slider's handle (with both icons) the border between the shares, the number the whole health, and the
// icons the dying (≤ 25 %), normal and full (≥ 75 %) looks. Near either end the icons give way inwards
// together, so they stay side by side over the bar. Changes report to the running game controller
// (OnUpdateHealthBar); a decrease to 0 or below raises onDie.
class HealthBar : public engine::Component, public IHealingSkillObject {
 public:
  // How long the fill and the slider take to a new share.
  static constexpr float kTweenSeconds = 0.5f;
  // The icons' square size, in canvas units.
  static constexpr float kIconSize = 100;

  float currentHealth = 30;
  engine::Ref<engine::UiImage> fillImage;
  engine::Ref<engine::Slider> iconSlider;
  engine::Ref<engine::UiImage> myIcon;
  engine::Ref<engine::UiImage> opIcon;
  engine::Ref<ImageAnimate> myIconAnimate;
  engine::Ref<ImageAnimate> opIconAnimate;
  engine::Ref<engine::UiText> txtHealth;
  engine::EventList<> onDie;
  float MAX_HEALTH = 0;
  engine::Ref<engine::UiImage> myHealthImage;
  engine::Ref<engine::UiImage> opHealthImage;
  // Health per counted hit; the configured amount from the start on, unless a stage script changes it.
  float healthIncreaseRatio = 0;
  engine::Ref<engine::Transform> timeBarTransformPosition;
  engine::Vector3 timeBarPosition;

  static void Describe(engine::TypeBuilder<HealthBar>& type);
  void Awake() override;
  void Start() override;
  // After the tweens: the icons back at their places beside the handle, then both moved inwards as far as
  // either would stick out past an end of the bar.
  void LateUpdate() override;

  // Draws fill, slider, icons and number; the flag tells a reset-like change (1) from a play change (0).
  virtual void UpdateBar(int flag);
  // Takes `amount` off within 0 and MAX_HEALTH.
  virtual void Decrease(float amount);
  // Takes `amount` off, never below the smaller of the truncated current value and `floor`, nor above
  // MAX_HEALTH; a negative amount heals, a floor below 0 lets health go below 0.
  virtual void Decrease(float amount, int floor);
  // Adds count × healthIncreaseRatio, within 0 and MAX_HEALTH.
  virtual void Increase(int count);

  // A skin preview: the configured maximum, half full.
  void Init();
  // Song set-up: maximum from the health boost times the difficulty's maximum, else the stage's, else the
  // default; the value starts at half of it and the characters' icons are prepared.
  void Reset(const MapData* map, float difficultyMaxHealth);
  // A maximum of 0 or less is ignored, so the share stays defined.
  void SetMaxHealth(float maximum);
  void SetPlayerHealth(float value);
  // Adds the whole part of `percent` of the maximum, in hit counts.
  void RefillHealth(int percent) override;
  void RefillFull();
  // Takes the other bar's health and maximum.
  void Copy(const HealthBar& other);
  void ChangeHealthIncreaseRatio(float ratio) { healthIncreaseRatio = ratio; }
  void ResetHealthIncreaseRatio();

 private:
  // After a decrease: onDie at 0 or below, else drawn; reported either way.
  void AfterDecrease();
  void UpdateIcons(const MapData* map);
  void TweenShare(float lostShare);

  // The icons' places beside the handle as composed, taken at Start.
  engine::Vector2 myIconPlace_;
  engine::Vector2 opIconPlace_;
  bool iconPlacesTaken_ = false;
};

}  // namespace tapline
