#pragma once

#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

namespace engine {

// A small emitter: while playing it emits `emissionRate` particles per second of game time at its
// position, each flying for `startLifetime` seconds at `startSpeed` units per second in a cone around the
// transform's up, drawn as a square of `startSize` units in `startColor` (the sprite's texels when one is
// set, else solid). Each start of play first emits `burstCount` at once. With frames set, a particle shows
// them one after the other over its life, as a flip-book, instead of the sprite. A negative y scale of the
// transform turns the cone upside down. Particles live in world space: moving the emitter leaves them where
// they are.
class ParticleSystem : public Drawable {
 public:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
  };

  void Play();
  // Emission stops; living particles fly on unless `clear`.
  void Stop(bool clear = false);
  bool IsPlaying() const { return playing_; }
  void Clear() { particles_.clear(); }
  // Emits at once, playing or not.
  void Emit(int count);
  const std::vector<Particle>& Particles() const { return particles_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }

  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  Color StartColor() const { return startColor_; }
  void SetStartColor(Color color) { startColor_ = color; }
  float EmissionRate() const { return emissionRate_; }
  void SetEmissionRate(float perSecond) { emissionRate_ = perSecond; }
  float StartLifetime() const { return startLifetime_; }
  void SetStartLifetime(float seconds) { startLifetime_ = seconds; }
  float StartSpeed() const { return startSpeed_; }
  void SetStartSpeed(float speed) { startSpeed_ = speed; }
  float StartSize() const { return startSize_; }
  void SetStartSize(float size) { startSize_ = size; }
  // Half-angle of the emission cone in degrees (0: straight up).
  float ConeAngle() const { return coneAngle_; }
  void SetConeAngle(float degrees) { coneAngle_ = degrees; }
  int MaxParticles() const { return maxParticles_; }
  void SetMaxParticles(int count) { maxParticles_ = count; }
  Sprite* GetSprite() const { return sprite_.Get(); }
  void SetSprite(Sprite* sprite) { sprite_ = sprite; }
  int BurstCount() const { return burstCount_; }
  void SetBurstCount(int count) { burstCount_ = count; }
  const std::vector<Ref<Sprite>>& Frames() const { return frames_; }
  void SetFrames(std::vector<Ref<Sprite>> frames) { frames_ = std::move(frames); }
  // What a particle of this age shows: its flip-book frame, else the sprite; null for a solid square.
  const Sprite* SpriteAt(float age) const;
  void SetRandomSeed(uint32_t seed) { random_.Seed(seed); }

  void Awake() override;
  void Update() override;
  void Submit(const RenderView& view, DrawList& out) const override;

 private:
  void Simulate(float dt);

  bool playing_ = false;
  bool playOnAwake_ = true;
  Color startColor_ = Color::White();
  float emissionRate_ = 10;
  float startLifetime_ = 1;
  float startSpeed_ = 5;
  float startSize_ = 0.1f;
  float coneAngle_ = 25;
  int maxParticles_ = 1000;
  int burstCount_ = 0;
  float emitDebt_ = 0;
  Ref<Sprite> sprite_;
  std::vector<Ref<Sprite>> frames_;
  RandomSource random_;
  std::vector<Particle> particles_;
};

}  // namespace engine
