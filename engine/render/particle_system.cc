/*
 * Ages, moves, removes and emits particles on each Update, and turns the living ones into square
 * draw items in Submit. Bursts and steady emission both add particles through Emit, so the
 * maxParticles_ cap holds for both. Submit changes no particle, so drawing for several cameras
 * does not advance the simulation.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/color32.h"

namespace engine {

void ParticleSystem::Awake() {
  if (playOnAwake_) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  Emit(burstCount_);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  // Forgets the fraction owed, so the next Play does not inherit it.
  emitDebt_ = 0;
  if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
  const Transform* t = GetTransform();
  const float flip = t && t->LossyScale().y < 0 ? -1.0f : 1.0f;
  const Vector3 origin = t ? t->Position() : Vector3();
  for (int i = 0; i < count && ParticleCount() < maxParticles_; ++i) {
    const float angle = random_.Range(-coneAngle_, coneAngle_) * std::numbers::pi_v<float> / 180.0f;
    // The angle is measured from up: 0 gives (0, 1) and 90 degrees gives (1, 0), before the flip
    // and the transform's rotation.
    Vector3 direction(std::sin(angle), std::cos(angle) * flip, 0);
    if (t) direction = t->Rotation() * direction;
    particles_.push_back({origin, direction * startSpeed_, 0});
  }
}

void ParticleSystem::Simulate(float dt) {
  for (Particle& p : particles_) {
    p.age += dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before emission, which frees their room under the cap.
  std::erase_if(particles_, [this](const Particle& p) { return p.age >= startLifetime_; });
  if (!playing_) return;
  emitDebt_ += emissionRate_ * dt;
  const int due = static_cast<int>(emitDebt_);
  // Carries the fraction over: at 10 per second and a dt of 0.25, 2 are emitted and 0.5 stays
  // owed.
  emitDebt_ -= static_cast<float>(due);
  Emit(due);
}

void ParticleSystem::Update() {
  Simulate(Time::DeltaTime());
}

const Sprite* ParticleSystem::SpriteAt(float age) const {
  if (frames_.empty() || startLifetime_ <= 0) return sprite_.Get();
  const float share = std::clamp(age / startLifetime_, 0.0f, 1.0f);
  const auto last = frames_.size() - 1;
  // With 4 frames, a share of 0.5 picks index 2; a share of 1 gives 4, which min brings back to 3.
  return frames_[std::min(last, static_cast<size_t>(share * static_cast<float>(frames_.size())))].Get();
}

void ParticleSystem::Submit(const RenderView& view, DrawList& out) const {
  if (!view.camera || particles_.empty()) return;
  const Camera& camera = *view.camera;
  const Material* material = SharedMaterial();
  // One item serves all particles: colour, flash and key are set once, and the loop replaces only
  // picture and placement.
  DrawItem item;
  item.color = Modulate(startColor_, material->Tint());
  item.flash = material->Flash();
  item.key = Key();
  const float half = startSize_ / 2;
  const bool textured = sprite_ || !frames_.empty();
  for (const Particle& p : particles_) {
    const Sprite* sprite = SpriteAt(p.age);
    // A picture that is missing or not loaded draws nothing rather than a solid square.
    if (textured && (!sprite || !sprite->GetTexture())) continue;
    if (sprite) {
      item.texture = sprite->GetTexture();
      item.source = sprite->TextureRect();
    }
    const Vector3 ll = p.position - Vector3(half, half, 0);
    item.SetQuad(camera.WorldToScreenPoint(ll).XY(),
                 camera.WorldToScreenPoint(ll + Vector3(startSize_, 0, 0)).XY(),
                 camera.WorldToScreenPoint(ll + Vector3(0, startSize_, 0)).XY());
    if (item.Extent().Overlaps(view.Area())) out.Add(item);
  }
}

}  // namespace engine
