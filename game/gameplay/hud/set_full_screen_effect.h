#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "game/gameplay/game_controller.h"
#include "game/ui/layout/full_screen_shader_effect.h"
#include "game/ui/visibility/quality_trigger.h"

namespace tapline {

// One float property of the pass's material as the stage drives it: the rest value the per-frame pull
// approaches, the pull's rate (a share of the remaining distance per second), whether the pull acts, and
// the timed change driving the property now.
struct ShaderPropertyControl {
  std::string controlName;
  float defaultValue = 0;
  float returnSpeed = 0;
  bool autoReset = false;
  engine::RoutineHandle changeRoutine;
};

// The text argument of the property operations: split at every ':' with nothing trimmed, so empty parts
// count. Numbers read in the invariant culture with every style; an empty or unreadable part takes the
// caller's default.
struct ShaderPropertyText {
  explicit ShaderPropertyText(std::string_view text);

  float Number(size_t part, float fallback) const;
  // On when the part is empty or not an integer, otherwise on exactly when the integer is above 0.
  bool Switch(size_t part) const;

  std::vector<std::string_view> parts;
};

// A stage component that puts a full-screen pass (FullScreenShaderEffect) on a gameplay camera and drives
// float properties of its material from the stage's event lists: switched on and off, moved to a value or
// by an amount over a time, and pulled back to a rest value every frame. A pass another component put on
// the same camera is shared: the later AddEffect's material is drawn.
class SetFullScreenEffect : public engine::Component {
 public:
  using GameCamera = GameController::GameCamera;

  GameCamera cameraType = GameCamera::MainCamera;
  // The quality settings under which the pass may be added; empty allows every one.
  std::vector<QualityLevel> qualityLevels{QualityLevel::High, QualityLevel::Normal};
  engine::Ref<engine::Material> material;
  engine::Ref<FullScreenShaderEffect> effect;
  // One record per property name, in the order of first mention; never removed.
  std::vector<ShaderPropertyControl> propertyControls;

  SetFullScreenEffect() = default;
  // Copies take the stage data only: no pass, no records and none of the original's timed changes.
  SetFullScreenEffect(const SetFullScreenEffect& other);

  void AddEffect();
  void RemoveEffect();
  // "name:duration:target": moves the property to the target over the duration (seconds).
  void SetShaderProperty(const std::string& paramStr);
  // "name:duration:amount": moves the property by the amount over the duration.
  void AddShaderPropertyValue(const std::string& paramStr);
  // "name:rest:rate:switch": stores the rest value, pull rate and switch; nothing else changes.
  void SetShaderPropertyAutoResetValueToDefaultData(const std::string& paramStr);

  // The pull toward the rest values, while the pass is present.
  void Update() override;

  engine::Camera* GetTargetCamera() const;
  bool IsEffectPresent() const { return effect.Get() != nullptr; }
  const ShaderPropertyControl* FindControl(std::string_view name) const;

  static void Describe(engine::TypeBuilder<SetFullScreenEffect>& type);

 private:
  ShaderPropertyControl& FindOrAddControl(std::string_view name);
  // Timed changes start from the property's value in `material`, only while the pass is present.
  void StartSetChange(ShaderPropertyControl& control, float endValue, float duration);
  void StartAddChange(ShaderPropertyControl& control, float duration, float amount);
  engine::Routine ChangePropertyOverTime(std::string controlName, float changeTime, float startValue,
                                         float endValue);
  // The material the pass draws with; once the pass is gone, the one it drew with last, so a change that
  // outlives the pass keeps writing it.
  engine::Material* PassMaterial();

  engine::Ref<engine::Material> passMaterial;
};

}  // namespace tapline
