/*
 * Places a shared full-screen pass on the chosen gameplay camera and animates float properties of
 * its material. AddEffect has to come first, since timed changes and the per-frame pull do nothing
 * while the pass is absent. Text commands are split by ShaderPropertyText and matched to one
 * record per property name, which holds the rest settings and the running change. Two writers act
 * on the values: a coroutine per timed change, through the pass's current material, and Update,
 * through this component's own material.
 */
#include "game/gameplay/hud/set_full_screen_effect.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/text/culture.h"
#include "engine/text/number_parse.h"
#include "game/core/game_static_store.h"
#include "game/core/settings_store.h"
#include "game/gameplay/game_static.h"

namespace tapline {

// "a::b" gives the parts "a", "" and "b", and a text without a colon gives one part. The parts are
// views into the caller's text, so that text must outlive this object.
ShaderPropertyText::ShaderPropertyText(std::string_view text) {
  for (size_t from = 0;;) {
    const size_t colon = text.find(':', from);
    parts.push_back(
        text.substr(from, colon == std::string_view::npos ? std::string_view::npos : colon - from));
    if (colon == std::string_view::npos) break;
    from = colon + 1;
  }
}

float ShaderPropertyText::Number(size_t part, float fallback) const {
  if (part >= parts.size()) return fallback;
  return engine::NumberParse::FloatOr(parts[part], fallback, engine::CultureInfo::Invariant());
}

// "1" is on, "0" and "-1" are off, and "true" is on because it is not an integer. A part past the
// end also counts as on.
bool ShaderPropertyText::Switch(size_t part) const {
  if (part >= parts.size()) return true;
  const std::optional<int32_t> value =
      engine::NumberParse::TryParseInt32(parts[part], engine::CultureInfo::Invariant());
  return !value || *value > 0;
}

// The records hold handles of coroutines started by the original, so they are left out along with
// the pass references.
SetFullScreenEffect::SetFullScreenEffect(const SetFullScreenEffect& other)
    : Component(other),
      cameraType(other.cameraType),
      qualityLevels(other.qualityLevels),
      material(other.material) {}

engine::Camera* SetFullScreenEffect::GetTargetCamera() const {
  GameController* controller = GameStatic::RunningController();
  if (!controller) return nullptr;
  return cameraType == GameCamera::MapCamera ? controller->mapCamera.Get() : controller->mainCamera.Get();
}

void SetFullScreenEffect::AddEffect() {
  engine::Camera* camera = GetTargetCamera();
  if (!camera) return;
  // Quality is checked only when the pass is added; a later change of the setting does not remove
  // it here.
  const int quality = SettingsStore::Quality();
  if (!qualityLevels.empty() && std::ranges::none_of(qualityLevels, [quality](QualityLevel level) {
        return static_cast<int>(level) == quality;
      }))
    return;
  FullScreenShaderEffect* pass = camera->GetGameObject()->GetOrAddComponent<FullScreenShaderEffect>();
  effect = pass;
  pass->material = material;
  passMaterial = material;
}

// Acts on whatever pass the camera carries, including one added by another component. passMaterial
// is left as it is, so a timed change still running can go on writing to it.
void SetFullScreenEffect::RemoveEffect() {
  engine::Camera* camera = GetTargetCamera();
  if (!camera) return;
  if (auto* pass = camera->GetGameObject()->GetComponent<FullScreenShaderEffect>()) engine::Destroy(pass);
}

const ShaderPropertyControl* SetFullScreenEffect::FindControl(std::string_view name) const {
  auto it = std::ranges::find(propertyControls, name, &ShaderPropertyControl::controlName);
  return it == propertyControls.end() ? nullptr : &*it;
}

// The returned reference is valid only until another record is added, since growing the vector can
// move its elements.
ShaderPropertyControl& SetFullScreenEffect::FindOrAddControl(std::string_view name) {
  auto it = std::ranges::find(propertyControls, name, &ShaderPropertyControl::controlName);
  if (it != propertyControls.end()) return *it;
  ShaderPropertyControl& added = propertyControls.emplace_back();
  added.controlName = std::string(name);
  return added;
}

void SetFullScreenEffect::SetShaderProperty(const std::string& paramStr) {
  const ShaderPropertyText text(paramStr);
  if (text.parts.size() < 3) {
    engine::Log::Info("SetShaderProperty :: paramStr need has 3 params");
    return;
  }
  // The text puts the duration before the target, while StartSetChange takes the target first,
  // hence part 2 before part 1. "x:2:1" moves x to 1 over 2 seconds.
  StartSetChange(FindOrAddControl(text.parts[0]), text.Number(2, 0), text.Number(1, 0));
}

void SetFullScreenEffect::AddShaderPropertyValue(const std::string& paramStr) {
  const ShaderPropertyText text(paramStr);
  if (text.parts.size() < 3) return;
  StartAddChange(FindOrAddControl(text.parts[0]), text.Number(1, 0), text.Number(2, 0));
}

void SetFullScreenEffect::SetShaderPropertyAutoResetValueToDefaultData(const std::string& paramStr) {
  const ShaderPropertyText text(paramStr);
  if (text.parts.size() < 4) {
    engine::Log::Info("SetShaderPropertyAutoResetValueToDefaultData :: paramStr must has 4 params");
    return;
  }
  ShaderPropertyControl& control = FindOrAddControl(text.parts[0]);
  control.defaultValue = text.Number(1, 0);
  // An unreadable rate falls back to 0.5, while an unreadable rest value becomes 0.
  control.returnSpeed = text.Number(2, 0.5f);
  control.autoReset = text.Switch(3);
}

// The new change starts from the value the property has now, and the previous coroutine is stopped
// so that two changes never write the same property in turn.
void SetFullScreenEffect::StartSetChange(ShaderPropertyControl& control, float endValue, float duration) {
  if (!IsEffectPresent()) return;
  const engine::Material* own = material.Get();
  const float start = own ? own->GetFloat(control.controlName) : 0.0f;
  if (control.changeRoutine) StopCoroutine(control.changeRoutine);
  control.changeRoutine =
      StartCoroutine(ChangePropertyOverTime(control.controlName, duration, start, endValue));
}

// The amount becomes a fixed target at the time of the call. If adding 1 to 0 is interrupted
// halfway at 0.5 by another add of 1, the new target is 1.5, not 2.
void SetFullScreenEffect::StartAddChange(ShaderPropertyControl& control, float duration, float amount) {
  const engine::Material* own = material.Get();
  StartSetChange(control, (own ? own->GetFloat(control.controlName) : 0.0f) + amount, duration);
}

engine::Material* SetFullScreenEffect::PassMaterial() {
  if (const FullScreenShaderEffect* pass = effect.Get()) passMaterial = pass->material;
  return passMaterial.Get();
}

// The name is taken by value because the coroutine outlives the call that started it. From 0 to 10
// over 1 s with 0.25 s frames, it writes 2.5, 5, 7.5 and 10.
engine::Routine SetFullScreenEffect::ChangePropertyOverTime(std::string controlName, float changeTime,
                                                            float startValue, float endValue) {
  float t = 0;
  // A zero or negative duration skips the loop, which avoids dividing by zero, and the last line
  // sets the end value at once.
  while (t < changeTime) {
    t += engine::Time::DeltaTime();
    const float share = std::clamp(t / changeTime, 0.0f, 1.0f);
    if (engine::Material* pass = PassMaterial())
      pass->SetFloat(controlName, startValue + (endValue - startValue) * share);
    co_yield engine::Wait::NextFrame();
  }
  if (engine::Material* pass = PassMaterial()) pass->SetFloat(controlName, endValue);
}

// Each frame covers a share of the remaining distance: from 1 toward 0 at rate 2 with 0.1 s
// frames, the value goes to 0.8, then 0.64.
void SetFullScreenEffect::Update() {
  engine::Material* own = material.Get();
  if (!IsEffectPresent() || !own) return;
  const float step = engine::Time::DeltaTime();
  for (const ShaderPropertyControl& control : propertyControls) {
    if (!control.autoReset) continue;
    const float value = own->GetFloat(control.controlName);
    if (value == control.defaultValue) continue;
    // The clamp stops a long frame from overshooting: rate 2 over a 1 s frame lands on the rest
    // value.
    const float share = std::clamp(control.returnSpeed * step, 0.0f, 1.0f);
    own->SetFloat(control.controlName, value + (control.defaultValue - value) * share);
  }
}

void SetFullScreenEffect::Describe(engine::TypeBuilder<SetFullScreenEffect>& type) {
  type.Field("cameraType", &SetFullScreenEffect::cameraType)
      .Field("qualityLevels", &SetFullScreenEffect::qualityLevels)
      .Field("material", &SetFullScreenEffect::material)
      .Operation("AddEffect", &SetFullScreenEffect::AddEffect)
      .Operation("RemoveEffect", &SetFullScreenEffect::RemoveEffect)
      .Operation<const std::string&>("SetShaderProperty", &SetFullScreenEffect::SetShaderProperty)
      .Operation<const std::string&>("AddShaderPropertyValue", &SetFullScreenEffect::AddShaderPropertyValue)
      .Operation<const std::string&>("SetShaderPropertyAutoResetValueToDefaultData",
                                     &SetFullScreenEffect::SetShaderPropertyAutoResetValueToDefaultData);
}

}  // namespace tapline
