/*
 * Renders real frames to check where each render mode puts the video: on a plane behind or in
 * front of the scene, into a renderer's material, or into a texture supplied by the caller. Each
 * test prepares a player on a two-frame clip, steps the world where a camera is involved and
 * compares single pixels of the result. Points inside and outside a sprite tell the video, the
 * sprite and the background apart.
 */
#include <gtest/gtest.h>

#include "engine/video/video_player.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/engine/video/video_fixtures.h"

namespace engine {
namespace {

using testing::FrameColor;

// Strong red and no green, far from the first two frame colours, which are mostly green, so a
// tolerant comparison cannot confuse them.
constexpr Color32 kSpriteColor{200, 0, 0, 255};

class VideoRenderTest : public testing::RenderTest {
 protected:
  VideoRenderTest() { clip_ = VideoClip::FromBytes("clip", testing::ClipBytes({.frames = 2})).Value(); }

  // Adds the player to the given host, or to a new object if there is none. MaterialOverride needs
  // the host, because the material it fills belongs to a renderer on the same object.
  VideoPlayer* PreparedPlayer(VideoRenderMode mode, GameObject* host = nullptr) {
    auto* player = (host ? host : GameObject::Create("video"))->AddComponent<VideoPlayer>();
    player->SetPlayOnAwake(false);
    player->SetRenderMode(mode);
    player->SetClip(clip_.get());
    player->Prepare();
    EXPECT_TRUE(testing::StepUntil(*world_, [&] { return player->IsPrepared(); }));
    return player;
  }

  std::unique_ptr<VideoClip> clip_;
};

TEST_F(VideoRenderTest, CameraPlanesDrawTheVideoBehindOrInFrontOfTheScene) {
  Camera* camera = MakeCamera();
  MakeSpriteObject("sprite", MakeSprite(SolidTexture(kSpriteColor)), {0, 0, 0});  // pixels 75..125, 175..225
  struct Case {
    VideoRenderMode mode;
    Color32 centre;
  };
  // The far plane lies behind the sprite, so the centre stays red; the near plane covers it, so
  // the centre shows frame 0. The corner at (10, 10) shows the video both times.
  for (const Case& c : {Case{VideoRenderMode::CameraFarPlane, kSpriteColor},
                        Case{VideoRenderMode::CameraNearPlane, FrameColor(0)}}) {
    VideoPlayer* player = PreparedPlayer(c.mode);
    player->SetTargetCamera(camera);
    Step();
    const Image frame = renderer().Capture();
    EXPECT_TRUE(testing::Near(PixelAt(frame, 10, 10), FrameColor(0))) << "the video fills the view";
    EXPECT_TRUE(testing::Near(PixelAt(frame, 100, 200), c.centre));
    // Without this the first player would still be drawing while the second is checked.
    DestroyImmediate(player->GetGameObject());
  }
  Step();
  EXPECT_TRUE(testing::Near(PixelAt(renderer().Capture(), 10, 10), kBackground))
      << "a gone player draws nothing";
}

TEST_F(VideoRenderTest, OtherModesFillTheSpritesMaterialOrTheTargetTexture) {
  auto* host = GameObject::Create("screen");
  auto* sprite = host->AddComponent<SpriteRenderer>();
  VideoPlayer* overriding = PreparedPlayer(VideoRenderMode::MaterialOverride, host);
  EXPECT_EQ(sprite->GetMaterial()->MainTexture(), overriding->OutputTexture());
  // Had the shared default material been filled, every sprite using it would show the video.
  EXPECT_NE(Material::Default()->MainTexture(), overriding->OutputTexture()) << "the renderer's own material";

  // The texture starts at 2x2 to show that the player resizes it to the clip's 8x6.
  Texture2D target(2, 2);
  auto* player = GameObject::Create("to texture")->AddComponent<VideoPlayer>();
  player->SetTargetTexture(&target);
  player->SetPlayOnAwake(false);
  player->SetRenderMode(VideoRenderMode::RenderTexture);
  player->SetClip(clip_.get());
  // Frame 1 differs from the frame a player starts with, so the colour below also proves that the
  // position was kept through preparation.
  player->SetFrame(1);
  player->Prepare();
  ASSERT_TRUE(testing::StepUntil(*world_, [&] { return player->IsPrepared(); }));
  EXPECT_EQ(target.Width(), 8);
  EXPECT_EQ(target.Height(), 6);
  EXPECT_EQ(target.GetPixel32(7, 5), FrameColor(1));
}

TEST_F(VideoRenderTest, ASpriteWhoseMaterialTheVideoFillsShowsThePictureInItsPlace) {
  MakeCamera();
  SpriteRenderer* screen = MakeSpriteObject("screen", MakeSprite(SolidTexture(kSpriteColor)),
                                            {0, 0, 0});  // pixels 75..125, 175..225
  // The video takes the place of the sprite's texture but keeps its shape, so pixels outside the
  // sprite still show the background.
  VideoPlayer* player = PreparedPlayer(VideoRenderMode::MaterialOverride, screen->GetGameObject());
  player->SetFrame(1);
  Step(2);
  const Image frame = renderer().Capture();
  EXPECT_TRUE(testing::Near(PixelAt(frame, 100, 200), FrameColor(1))) << "the picture, not the sprite";
  EXPECT_TRUE(testing::Near(PixelAt(frame, 10, 10), kBackground)) << "only where the sprite stands";
}

}  // namespace
}  // namespace engine
