/*
 * Aims a gun by horizontal drags and plays its shot feedback. A press stores the pointer's and the
 * sight's x; MoveSight later measures from that pair, places the sight within its limits and turns
 * the body to match. A shot runs one tween sequence registered on the sight's transform, which is
 * how StopShotEffLoop finds and ends it. Dragging and recoil share the body's rotation: the first
 * sets yaw, the second disturbs pitch, and each keeps the other's angle when it writes.
 */
#include "game/modes/shooting/gun_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"
#include "game/core/settings_store.h"

namespace tapline {
namespace {

constexpr float kShotScale = 1.6f;
constexpr float kShotGrowSeconds = 0.05f;
constexpr float kRecoilSeconds = 0.1f;
// A kick about the x axis, which is the pitch that StopShotEffLoop puts back.
const engine::Vector3 kRecoil{-5, 0, 0};

}  // namespace

void GunController::Describe(engine::TypeBuilder<GunController>& type) {
  type.Field("gunSightTrans", &GunController::gunSightTrans)
      .Field("gunTrans", &GunController::gunTrans)
      .Field("gunShotEff", &GunController::gunShotEff)
      .Field("audioSource", &GunController::audioSource)
      .Field("gunID", &GunController::gunID)
      .Field("dragStartX", &GunController::dragStartX)
      .Field("sightStartX", &GunController::sightStartX)
      .Field("sightHomeX", &GunController::sightHomeX)
      .Field("gunHomePosition", &GunController::gunHomePosition)
      .Field("gunHomeRotation", &GunController::gunHomeRotation)
      .Field("sightMaxX", &GunController::sightMaxX)
      .Field("sightMinX", &GunController::sightMinX)
      .Operation("PlayShotEff", &GunController::PlayShotEff)
      .Operation("PlayShotEffLoop", &GunController::PlayShotEffLoop)
      .Operation("StopShotEffLoop", &GunController::StopShotEffLoop);
}

void GunController::Start() {
  // The gun that started last is the one `ins` refers to.
  ins = this;
  engine::Transform* sight = gunSightTrans.Get();
  engine::Transform* body = gunTrans.Get();
  if (sight) {
    const engine::Vector3 p = sight->LocalPosition();
    sight->SetLocalPosition({sightHomeX, p.y, p.z});
  }
  if (body) {
    body->SetLocalPosition(gunHomePosition);
    body->SetLocalEulerAngles(gunHomeRotation);
  }
}

void GunController::Update() {
  StepDrag();
}

void GunController::StepDrag() {
  // Lets the drag advance once per frame however often this is called; further calls in the same
  // frame return here.
  if (draggedFrame_ == engine::Time::FrameCount()) return;
  draggedFrame_ = engine::Time::FrameCount();
  const engine::Transform* sight = gunSightTrans.Get();
  if (!sight) return;
  if (engine::Input::TouchSupported()) {
    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    if (touches.empty()) return;
    // The first touch in the list does the aiming; other fingers are ignored.
    const engine::Touch& touch = touches.front();
    if (engine::EventSystem::Current().PressedOnUI(touch.fingerId)) return;
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        // Storing both starting points makes the drag relative: the sight moves on from where it
        // stands instead of jumping to the finger.
        dragStartX = touch.position.x;
        sightStartX = sight->LocalPosition().x;
        break;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
        MoveSight(touch.position.x - dragStartX);
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        break;
    }
    // With touch supported, the mouse code below is not reached.
    return;
  }
  // A press on a control (the joystick, the pause button) is the control's, not an aim.
  if (engine::EventSystem::Current().PressedOnUI(0)) return;
  // The frame of the press just stores the starting points; movement begins with the frames in
  // which the button is held.
  if (engine::Input::GetMouseButtonDown(0)) {
    dragStartX = engine::Input::MousePosition().x;
    sightStartX = sight->LocalPosition().x;
  } else if (engine::Input::GetMouseButton(0)) {
    MoveSight(engine::Input::MousePosition().x - dragStartX);
  }
}

// The body turns by the sight's share of the range: with limits -4 and 4, x = 2 gives 2/8, a
// quarter of kYawSweep, added to the home yaw. Home yaw belongs to x = 0, not to the middle of the
// range.
float GunController::YawForSightX(float x) const {
  const float range = sightMaxX - sightMinX;
  // A range of no width leaves the body at its home aim rather than dividing by zero.
  const float turn = range != 0 ? x * kYawSweep / range : 0;
  return std::clamp(gunHomeRotation.y + turn, kMinYaw, kMaxYaw);
}

void GunController::MoveSight(float pixels) {
  engine::Transform* sight = gunSightTrans.Get();
  if (!sight) return;
  // At least 1, so that a reported width of zero cannot cause a division by zero.
  const float width = static_cast<float>(std::max(1, engine::Screen::Width()));
  const float range = sightMaxX - sightMinX;
  // std::clamp needs its bounds in order, while the configured limits may be reversed; the signed
  // range then also reverses the drag direction.
  const float low = std::min(sightMinX, sightMaxX), high = std::max(sightMinX, sightMaxX);
  // Half a screen width covers the full range: on a 1000-pixel screen with limits -3 and 3, a
  // 250-pixel drag from 0 gives 0.25 * 6 * 2 = 3, the upper limit.
  const float x = std::clamp(sightStartX + pixels / width * range * 2, low, high);
  sight->SetLocalPosition({x, sight->LocalPosition().y, 0});
  if (engine::Transform* body = gunTrans.Get()) {
    const float pitch = body->LocalEulerAngles().x;
    body->SetLocalEulerAngles({pitch, YawForSightX(x), 0});
  }
}

// Moves nothing by itself; the new limits take effect at the next MoveSight.
void GunController::SetGunPosXConfig(float minX, float maxX) {
  sightMinX = minX;
  sightMaxX = maxX;
}

// With gun sounds switched off this neither rewinds nor plays. Passing false rewinds without
// calling Play.
void GunController::RewindShotSound(bool play) {
  engine::AudioSource* sound = audioSource.Get();
  if (!sound || !SettingsStore::IsGunSFXOn()) return;
  sound->SetTime(0);
  if (play) sound->Play();
}

void GunController::PlayShot(bool loop) {
  if (engine::ParticleSystem* flash = gunShotEff.Get()) flash->Play();
  RewindShotSound(true);
  // Ends the previous pulse and resets scale and pitch first, so that quick shots do not stack
  // their recoil.
  StopShotEffLoop();
  engine::Transform* sight = gunSightTrans.Get();
  if (!sight) return;
  engine::Sequence pulse = engine::Tweens::NewSequence();
  pulse.Append(engine::Tweens::Scale(sight, kShotScale, kShotGrowSeconds));
  if (engine::Transform* body = gunTrans.Get())
    pulse.Insert(0, engine::Tweens::PunchRotation(body, kRecoil, kRecoilSeconds, 2, 1));
  // Growth takes 0.05 s and the kick 0.1 s, both from time 0; shrinking then runs from 0.1 to 0.15
  // s, which is the length of one pass.
  pulse.Insert(kRecoilSeconds, engine::Tweens::Scale(sight, 1, kShotGrowSeconds));
  pulse.SetTarget(engine::Ref<engine::Object>(sight));
  if (!loop) return;
  // The endless loop holds a reference that is checked on each step, not a bare pointer, because
  // the gun may be gone by then.
  const engine::Ref<GunController> self(this);
  pulse.SetLoops(-1).OnStepComplete([self] {
    if (GunController* gun = self.Get()) gun->RestartShotEffect();
  });
}

void GunController::RestartShotEffect() {
  if (engine::ParticleSystem* flash = gunShotEff.Get()) {
    // Stopped first, so that the flash starts afresh even if the previous one is still running.
    flash->Stop();
    flash->Play();
  }
  RewindShotSound(false);
}

void GunController::StopShotEffLoop() {
  engine::Transform* sight = gunSightTrans.Get();
  if (sight) {
    engine::Tweens::Kill(engine::Ref<engine::Object>(sight));
    // Killing the tween leaves the sight at whatever size it had reached, so the scale is restored
    // by hand.
    sight->SetLocalScale(engine::Vector3::One());
  }
  if (engine::Transform* body = gunTrans.Get()) {
    // Yaw is kept because it holds the player's aim; pitch and roll return to their home values.
    const float yaw = body->LocalEulerAngles().y;
    body->SetLocalEulerAngles({gunHomeRotation.x, yaw, gunHomeRotation.z});
  }
}

void GunsConfig::Describe(engine::TypeBuilder<GunsConfig>& type) {
  type.Field("listGuns", &GunsConfig::listGuns);
}

GunController* GunsConfig::LoadTemplate(const std::string& id) {
  // The id is appended to the folder unchanged, so it must match the template's name there.
  return engine::Templates::LoadComponent<GunController>(kTemplateFolder + id);
}

void WeaponProperty::Describe(engine::TypeBuilder<WeaponProperty>& type) {
  type.Field("scale", &WeaponProperty::scale)
      .Field("offsetPosition", &WeaponProperty::offsetPosition)
      .Field("offsetRotation", &WeaponProperty::offsetRotation)
      .Field("offsetScale", &WeaponProperty::offsetScale)
      .Field("description", &WeaponProperty::description);
}

// Derived from the object's name, with hyphens turned into spaces: "ray-gun-2" reads "ray gun 2".
// The object's own name is not altered.
std::string WeaponProperty::weaponName() const {
  std::string name = GetGameObject()->Name();
  std::replace(name.begin(), name.end(), '-', ' ');
  return name;
}

}  // namespace tapline
