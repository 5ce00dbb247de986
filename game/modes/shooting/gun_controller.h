#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/render/particle_system.h"

namespace tapline {

// The shooting mode's gun: a sight the player drags sideways (its world position is where notes are hit),
// a body that turns toward the sight and recoils on a shot, a muzzle flash and a shot sound. It reads the
// drag by itself every frame, whatever the game state.
class GunController : public engine::Component {
 public:
  // The gun that started last; null while no gun has started.
  inline static engine::Ref<GunController> ins;

  // The body turns at most this far from straight ahead, in degrees of yaw.
  static constexpr float kMinYaw = -63;
  static constexpr float kMaxYaw = 23;
  // Degrees of yaw the body sweeps over the sight's whole range.
  static constexpr float kYawSweep = 86;

  engine::Ref<engine::Transform> gunSightTrans;
  engine::Ref<engine::Transform> gunTrans;
  engine::Ref<engine::ParticleSystem> gunShotEff;
  engine::Ref<engine::AudioSource> audioSource;
  std::string gunID;
  // Screen x (pixels) of the press that began the drag, and the sight's local x then.
  float dragStartX = 0;
  float sightStartX = 0;
  float sightHomeX = 0;
  engine::Vector3 gunHomePosition{0.5f, -1.15f, -8};
  engine::Vector3 gunHomeRotation{-13, -20, 0};
  float sightMaxX = 3;
  float sightMinX = -3;

  static void Describe(engine::TypeBuilder<GunController>& type);
  void Start() override;
  void Update() override;
  // The drag step, once per frame: the first call of a frame moves the sight, later ones do nothing, so a
  // hit test that asks first sees the sight where this frame's drag puts it.
  void StepDrag();

  void PlayShotEff() { PlayShot(false); }
  void PlayShotEffLoop() { PlayShot(true); }
  // Ends any shot animation: the sight back to its size, the recoil and pitch gone, the aim kept.
  void StopShotEffLoop();
  void SetGunPosXConfig(float minX, float maxX);
  // Moves the sight by a drag of `pixels` from the press and turns the body toward it.
  void MoveSight(float pixels);
  // The body's yaw for a sight at local x; 0 turn past the home yaw when the range has no width.
  float YawForSightX(float x) const;

 private:
  void PlayShot(bool loop);
  int64_t draggedFrame_ = -1;
  void RestartShotEffect();
  void RewindShotSound(bool play);
};

// The guns the chooser pages through, in its order; each has a template at kTemplateFolder + its id. A scene
// places it beside what reads it, so its references never outlive the templates they point at.
class GunsConfig : public engine::Component {
 public:
  static constexpr const char* kTemplateFolder = "Prefabs/Guns/";

  std::vector<engine::Ref<GunController>> listGuns;

  static void Describe(engine::TypeBuilder<GunsConfig>& type);
  // The template of the gun `id`, or null.
  static GunController* LoadTemplate(const std::string& id);
};

// Display values a weapon model carries for the screens that show it held.
class WeaponProperty : public engine::Component {
 public:
  float scale = 1;
  engine::Vector3 offsetPosition;
  engine::Vector3 offsetRotation;
  engine::Vector3 offsetScale{1, 1, 1};
  std::string description;

  static void Describe(engine::TypeBuilder<WeaponProperty>& type);
  // The model's name with each '-' shown as a space.
  std::string weaponName() const;
};

}  // namespace tapline
