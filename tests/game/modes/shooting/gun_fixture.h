#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "game/modes/shooting/gun_controller.h"

namespace tapline::testing {

// A gun as a template gives it: a sight, a body, a muzzle flash and a shot sound, with the shooting scene's
// range of a camera of half-height `cameraSize`; started (it is GunController::ins) once a frame passes.
inline GunController* MakeTestGun(float cameraSize = 6.4f, engine::AudioClip* shot = nullptr) {
  engine::GameObject* root = engine::GameObject::Create("gun-test");
  auto* gun = root->AddComponent<GunController>();
  gun->gunID = "gun-test";
  engine::GameObject* sight = engine::GameObject::Create("Sight");
  sight->GetTransform()->SetParent(root->GetTransform(), false);
  engine::GameObject* body = engine::GameObject::Create("Body");
  body->GetTransform()->SetParent(root->GetTransform(), false);
  gun->gunSightTrans = sight->GetTransform();
  gun->gunTrans = body->GetTransform();
  auto* flash = body->AddComponent<engine::ParticleSystem>();
  flash->SetPlayOnAwake(false);
  gun->gunShotEff = flash;
  auto* sound = root->AddComponent<engine::AudioSource>();
  sound->SetPlayOnAwake(false);
  if (shot) sound->SetClip(shot);
  gun->audioSource = sound;
  gun->SetGunPosXConfig(-0.5f * cameraSize, 0.5f * cameraSize);
  return gun;
}

}  // namespace tapline::testing
