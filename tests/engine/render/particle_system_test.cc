/*
 * Tests a particle system by stepping frames at 60 a second, then checking how many particles
 * live, how fast they fly and which pixels they colour. The emitter starts out playing, so a test
 * that needs an exact number of particles stops it first and then emits by hand or starts a burst.
 * The pixel checks rely on one world unit being 100 pixels.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

class ParticleSystemTest : public testing::RenderTest {
 protected:
  ParticleSystem* MakeSystem(Vector3 position = {}) {
    auto* go = GameObject::Create("sparks");
    go->GetTransform()->SetPosition(position);
    auto* system = go->AddComponent<ParticleSystem>();
    // A fixed seed keeps the random directions the same from run to run.
    system->SetRandomSeed(7);
    return system;
  }
};

TEST_F(ParticleSystemTest, EmitsWhilePlayingAndParticlesExpire) {
  ParticleSystem* system = MakeSystem();
  EXPECT_TRUE(system->IsPlaying()) << "plays on awake";
  system->SetEmissionRate(60);
  system->SetStartLifetime(0.5f);
  Step(30);  // half a second at 60 per second
  EXPECT_NEAR(system->ParticleCount(), 29, 1);
  system->Stop();
  EXPECT_FALSE(system->IsPlaying());
  Step(10);
  const int left = system->ParticleCount();
  EXPECT_GT(left, 0) << "living particles fly on";
  EXPECT_LT(left, 29);
  // With the ten frames since the stop this makes 40, more than the 30 frames a particle lives.
  Step(30);
  EXPECT_EQ(system->ParticleCount(), 0);

  system->Play();
  Step(6);
  EXPECT_GT(system->ParticleCount(), 0);
  system->Stop(true);
  EXPECT_EQ(system->ParticleCount(), 0);

  system->SetMaxParticles(3);
  // A stopped system still emits on request, and the limit drops 7 of the 10.
  system->Emit(10);
  EXPECT_EQ(system->ParticleCount(), 3);
}

TEST_F(ParticleSystemTest, NegativeYScaleTurnsTheConeOver) {
  ParticleSystem* system = MakeSystem();
  system->SetPlayOnAwake(false);
  system->Stop();
  system->SetConeAngle(10);
  system->Emit(20);
  for (const auto& p : system->Particles()) EXPECT_GT(p.velocity.y, 0);
  // The first batch flies upwards and would fail the loop below if it were still alive.
  system->Clear();
  system->GetTransform()->SetLocalScale({1, -1, 1});
  system->Emit(20);
  for (const auto& p : system->Particles()) {
    EXPECT_LT(p.velocity.y, 0);
    EXPECT_NEAR(p.velocity.Magnitude(), system->StartSpeed(), 1e-4f);
  }
}

TEST_F(ParticleSystemTest, ParticlesDrawInTheirColourThroughTheQueue) {
  MakeCamera();
  ParticleSystem* system = MakeSystem({0.5f, 1, 0});
  system->Stop();
  system->SetStartSpeed(0);
  system->SetStartSize(0.2f);  // 20 pixels
  system->SetStartColor({1, 1, 0, 1});
  system->Emit(1);
  Step();
  Image frame = renderer().Capture();
  EXPECT_EQ(PixelAt(frame, 150, 300), (Color32{255, 255, 0, 255}));
  // The particle covers 290 to 310 in height, so 315 is just above it.
  EXPECT_EQ(PixelAt(frame, 150, 315), kBackground);
  // Particles stay where they were emitted when the emitter moves.
  system->GetTransform()->SetPosition({-0.5f, -1, 0});
  Step();
  EXPECT_EQ(PixelAt(renderer().Capture(), 150, 300), (Color32{255, 255, 0, 255}));
}

// A hit splash: one particle per start of play, showing the frames over its life, tinted by its colour.
TEST_F(ParticleSystemTest, ABurstShowsItsFramesOverEachParticlesLife) {
  MakeCamera();
  ParticleSystem* system = MakeSystem({0.5f, 1, 0});
  system->SetPlayOnAwake(false);
  system->Stop();
  system->SetEmissionRate(0);
  system->SetBurstCount(1);
  system->SetStartSpeed(0);
  system->SetStartSize(0.2f);
  system->SetStartLifetime(0.5f);
  system->SetStartColor({1, 1, 0, 1});
  const Color32 white{255, 255, 255, 255}, grey{128, 128, 128, 255};
  system->SetFrames({MakeSprite(SolidTexture(white)), MakeSprite(SolidTexture(grey))});
  system->Play();
  // Playing again while already playing counts as another start and adds a second particle.
  system->Play();
  EXPECT_EQ(system->ParticleCount(), 2) << "one burst per start";
  system->Stop(true);
  system->Play();
  Step();
  EXPECT_EQ(PixelAt(renderer().Capture(), 150, 300), (Color32{255, 255, 0, 255})) << "first frame, tinted";
  // Two frames share a life of 30 steps, so the second begins after 15, and this is the 16th. Grey
  // times yellow gives (128, 128, 0).
  Step(15);  // past half of its life
  EXPECT_EQ(PixelAt(renderer().Capture(), 150, 300), (Color32{128, 128, 0, 255})) << "second frame";
  EXPECT_EQ(system->SpriteAt(10), system->Frames().back().Get()) << "the last frame holds";
  // 36 steps in all, past the 30 the particle lives.
  Step(20);
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_EQ(PixelAt(renderer().Capture(), 150, 300), kBackground);
}

}  // namespace
}  // namespace engine
