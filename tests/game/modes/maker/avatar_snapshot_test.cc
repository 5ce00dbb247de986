/*
 * Checks how an object's sprites are turned into a picture: measuring the box around them, framing
 * and rendering them with a borrowed camera, saving the result as a PNG, and loading or darkening
 * it. The captures share one camera, which must come back exactly as it was, whether or not the
 * capture succeeds. The tests use real textures and files in the data folder, and verify results
 * by reading pixels, sizes and log lines.
 */
#include "game/modes/maker/avatar_snapshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class AvatarSnapshotTest : public engine::testing::WorldTest {
 protected:
  AvatarSnapshotTest() {
    world_->Service<engine::Renderer>();
    // The camera gets a state that a capture has to change: off to one side, perspective, and size
    // 7. A setting that is not put back is then visible in ExpectCameraRestored.
    camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->GetTransform()->SetPosition({5, 5, -3});
    camera->SetOrthographic(false);
    camera->SetOrthographicSize(7);
  }

  // An opaque sprite of `width` × `height` units (100 pixels a unit) at `at`.
  engine::GameObject* Sprite(engine::Vector3 at, int width, int height, const char* name = "Sprite") {
    auto texture = std::make_unique<engine::Texture2D>(width * 100, height * 100);
    // At 100 pixels a unit, one square unit holds 100 × 100 = 10000 pixels, so a sprite of 4 × 2
    // units needs 400 × 200 = 80000 colours.
    texture->SetPixels32(
        std::vector<engine::Color32>(static_cast<size_t>(width * height * 10000), {250, 1, 3, 255}));
    texture->Apply();
    // The fixture owns the sprite, since the renderer is handed a plain pointer. The sprite has to
    // live as long as the object that draws it.
    sprites_.push_back(engine::Sprite::Owning(std::move(texture)));
    engine::GameObject* object = engine::GameObject::Create(name);
    object->GetTransform()->SetPosition(at);
    object->AddComponent<engine::SpriteRenderer>()->SetSprite(sprites_.back().get());
    return object;
  }

  // The target texture counts too: if it stayed set, the camera would go on drawing into the
  // picture instead of the screen.
  void ExpectCameraRestored() const {
    EXPECT_EQ(camera->GetTransform()->Position(), engine::Vector3(5, 5, -3));
    EXPECT_FALSE(camera->Orthographic());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 7);
    EXPECT_EQ(camera->TargetTexture(), nullptr);
  }

  engine::Camera* camera = nullptr;
  // Held by pointer, so growing the vector does not move the sprites that renderers already refer
  // to.
  std::vector<std::unique_ptr<engine::Sprite>> sprites_;
};

TEST_F(AvatarSnapshotTest, TheBoxHoldsTheTargetsPositionAndItsActiveSprites) {
  engine::GameObject* target = Sprite({1, 2, 0}, 4, 2);
  engine::Bounds box = AvatarSnapshot::GetSpriteBounds(target);
  EXPECT_EQ(box.center, engine::Vector3(1, 2, 0));
  // Extents are half sizes: a sprite of 4 × 2 units gives 2 and 1.
  EXPECT_EQ(box.extents, engine::Vector3(2, 1, 0));
  // A child far to the right, hidden: not counted; shown: counted.
  engine::GameObject* child = Sprite({11, 2, 0}, 2, 2, "Child");
  // Passing true keeps the world position, so the child stays at x = 11 instead of moving by the
  // target's own offset.
  child->GetTransform()->SetParent(target->GetTransform(), true);
  child->SetActive(false);
  EXPECT_EQ(AvatarSnapshot::GetSpriteBounds(target).extents, engine::Vector3(2, 1, 0));
  child->SetActive(true);
  box = AvatarSnapshot::GetSpriteBounds(target);
  // The target's sprite reaches from -1 to 3 and the child's from 10 to 12, so the joint box runs
  // from -1 to 12.
  EXPECT_FLOAT_EQ(box.Min().x, -1);
  EXPECT_FLOAT_EQ(box.Max().x, 12);
  // Sprites away from the target: its own position stays inside.
  engine::GameObject* empty = engine::GameObject::Create("Empty");
  empty->GetTransform()->SetPosition({-5, -5, 0});
  Sprite({3, 3, 0}, 2, 2)->GetTransform()->SetParent(empty->GetTransform(), true);
  // The sprite begins at x = 2, so the -5 can come from nothing but the object's own position.
  EXPECT_FLOAT_EQ(AvatarSnapshot::GetSpriteBounds(empty).Min().x, -5);
}

TEST_F(AvatarSnapshotTest, TheCaptureFramesTheSpritesAndPutsTheCameraBack) {
  // The sprite spans 4 × 2 units around (1, 2, 0): framed from (1, 2, -10) at size 2, it fills the width and
  // the middle half of the height of a square picture.
  engine::GameObject* target = Sprite({1, 2, 0}, 4, 2);
  // The camera is told to clear nothing, so the transparent pixels checked below show that a
  // capture does its own clearing whatever the caller has set.
  camera->SetClearFlags(engine::Camera::ClearFlags::Nothing);
  engine::RenderTexture target64(64, 64, 24);
  auto picture = AvatarSnapshot::Capture(target, *camera, target64);
  ASSERT_TRUE(picture) << picture.ErrorMessage();
  ExpectCameraRestored();
  const engine::Texture2D& shot = *picture.Value();
  EXPECT_EQ(shot.Width(), 64);
  EXPECT_EQ(shot.Format(), engine::TextureFormat::ARGB32);
  EXPECT_EQ(shot.GetPixel32(32, 32).a, 255) << "the sprite at the centre";
  EXPECT_EQ(shot.GetPixel32(1, 32).a, 255) << "and to both sides";
  EXPECT_EQ(shot.GetPixel32(62, 32).a, 255);
  // Size 2 shows 4 units over 64 pixels, which is 16 pixels a unit. The sprite's 2 units cover the
  // rows from 16 to 48, so rows 4 and 60 lie outside it.
  EXPECT_EQ(shot.GetPixel32(32, 4).a, 0) << "transparent outside the sprite";
  EXPECT_EQ(shot.GetPixel32(32, 60).a, 0);
}

TEST_F(AvatarSnapshotTest, ATargetWithoutSpritesIsAFailedCaptureThatRestoresTheCamera) {
  engine::GameObject* empty = engine::GameObject::Create("Nothing drawn");
  engine::RenderTexture target(32, 32, 24);
  const std::filesystem::path file = engine::DataFolder::Path() / "avatars" / "none.png";
  auto picture = AvatarSnapshot::CaptureToFile(empty, *camera, target, file);
  EXPECT_FALSE(picture);
  // The failure path has to restore the camera just as the successful one does, or one empty
  // target would spoil later drawing.
  ExpectCameraRestored();
  EXPECT_FALSE(engine::Files::Exists(file)) << "no file for a failed capture";
}

TEST_F(AvatarSnapshotTest, CaptureToFileMakesTheFolderAndLoadSpriteReadsThePictureBack) {
  engine::GameObject* target = Sprite({0, 0, 0}, 2, 2);
  engine::RenderTexture square(256, 256, 24);
  // The folder does not exist yet, so the save must create it before writing.
  const std::filesystem::path file = engine::DataFolder::Path() / "new folder" / "avatar.png";
  engine::LogCapture log;
  ASSERT_TRUE(AvatarSnapshot::CaptureToFile(target, *camera, square, file));
  EXPECT_TRUE(log.Contains("Avatar saved at: " + file.string()));
  std::unique_ptr<engine::Sprite> loaded = AvatarSnapshot::LoadSprite(file);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetTexture()->Width(), 256);
  EXPECT_EQ(loaded->GetTexture()->Height(), 256);
  EXPECT_EQ(loaded->NormalizedPivot(), engine::Vector2(0.5f, 0.5f));

  // Drops the lines of the save, so the error found next can only come from the missing file.
  log.Clear();
  EXPECT_EQ(AvatarSnapshot::LoadSprite(engine::DataFolder::Path() / "missing.png"), nullptr);
  EXPECT_TRUE(log.Contains("", engine::LogLevel::kError)) << "a missing file is logged";
  // A file of zero length is a separate case from a missing one: both give null, but just the
  // missing file is logged as an error.
  const std::filesystem::path empty = engine::DataFolder::Path() / "empty.png";
  ASSERT_TRUE(engine::Files::WriteAllText(empty, "", empty.parent_path()).Ok());
  log.Clear();
  EXPECT_EQ(AvatarSnapshot::LoadSprite(empty), nullptr);
  EXPECT_TRUE(log.Lines().empty()) << "an empty file gives no sprite, quietly";
}

TEST_F(AvatarSnapshotTest, TheDarkenedCopyHalvesColourWithOneRoundingAndKeepsAlpha) {
  struct Row {
    uint8_t in, out;
  };
  // Halves go to the even neighbour: 1 gives 0.5 and becomes 0, 3 gives 1.5 and becomes 2, 255
  // gives 127.5 and becomes 128. Plain truncation would fail on 3 and 255, rounding up on 1.
  for (const Row& row : {Row{0, 0}, Row{1, 0}, Row{2, 1}, Row{3, 2}, Row{254, 127}, Row{255, 128}}) {
    SCOPED_TRACE(static_cast<int>(row.in));
    engine::Texture2D plain(1, 1, engine::TextureFormat::ARGB32);
    // Alpha is 77, unlike any of the colour values, so a copy that halved it or mixed up the
    // channels would show.
    plain.SetPixel32(0, 0, {row.in, row.in, row.in, 77});
    const std::unique_ptr<engine::Texture2D> dark = AvatarSnapshot::Darkened(plain);
    const engine::Color32 pixel = dark->GetPixel32(0, 0);
    EXPECT_EQ(pixel.r, row.out);
    EXPECT_EQ(pixel.b, row.out);
    EXPECT_EQ(pixel.a, 77);
    // The copy has its own format, RGBA32, although the source is ARGB32, so channels must be
    // carried over by meaning and not by raw byte order.
    EXPECT_EQ(dark->Format(), engine::TextureFormat::RGBA32);
    EXPECT_EQ(dark->MipmapCount(), 1);
  }
}

}  // namespace
}  // namespace tapline
