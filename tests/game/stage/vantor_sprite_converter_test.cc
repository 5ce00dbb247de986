/*
 * Tests the cutting of a texture into sprites from an XML sheet and their playback. Convert is
 * checked on its own for rectangles, duplicates and failures: it returns the whole list of sprites
 * or an error, not a partial list. The play test then puts the component on an object with a
 * renderer, lets it convert its text asset on waking, and follows the shown sprite over time.
 */
#include "game/stage/vantor_sprite_converter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/rect.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using Sprites = VantorSpriteConverter::Sprites;

// Sprite creation clamps the rect to the texture, which may move the last bit.
void ExpectRect(const engine::Sprite& sprite, engine::Rect expected) {
  const engine::Rect& rect = sprite.TextureRect();
  EXPECT_FLOAT_EQ(rect.x, expected.x);
  EXPECT_FLOAT_EQ(rect.y, expected.y);
  EXPECT_FLOAT_EQ(rect.width, expected.width);
  EXPECT_FLOAT_EQ(rect.height, expected.height);
}

// The frames sit one level below the root, inside a group element, so they must be found at that
// depth. The image path names another file, yet the texture passed to Convert is the one that gets
// cut.
std::string Sheet(const std::string& frames) {
  return "<TextureAtlas imagePath=\"elsewhere.png\"><group>" + frames + "</group></TextureAtlas>";
}

// Sheets measure y from the top and sprites from the bottom, so y becomes texture height - y -
// height: 512 - 10 - 200 = 302 for the first frame. Its 100 by 200 pixels measure 1 by 2 units,
// and the rotated attribute changes nothing.
TEST(VantorSpriteConverterTest, FramesAreCutFromTheBottomLeftWithABottomCentrePivot) {
  engine::Texture2D texture(512, 512);
  engine::LogCapture log;
  // Frames are told apart by their whole-number x and y, not by name. The second "a" is kept
  // because 4-50 differs from 4-10, while "c" falls on 10-0 with "b", and "e" on 0-0 with "d"; in
  // both cases the earlier frame stays.
  engine::Result<Sprites> sprites = VantorSpriteConverter::Convert(
      &texture,
      Sheet("<SubTexture name=\"a\" x=\"4\" y=\"10\" width=\"100\" height=\"200\" rotated=\"true\"/>"
            "<SubTexture name=\"b\" x=\"10.2\" y=\"0\" width=\"8\" height=\"8\"/>"
            "<SubTexture name=\"c\" x=\"10.9\" y=\"0.5\" width=\"9\" height=\"9\"/>"
            "<SubTexture name=\"a\" x=\"4\" y=\"50\"/>"
            "<SubTexture name=\"d\" x=\"-0.5\" y=\"0\" width=\"1,000\" height=\"1.5\"/>"
            "<SubTexture name=\"e\" x=\"0\" y=\"0\"/>"));
  ASSERT_TRUE(sprites) << sprites.ErrorMessage();
  ASSERT_EQ(sprites->size(), 4u) << "10.9 shares the key 10-0, and -0.5 shares 0-0 with nothing before it";
  const engine::Sprite& first = *sprites->at(0);
  ExpectRect(first, {4, 302, 100, 200});
  EXPECT_EQ(first.NormalizedPivot(), (engine::Vector2{0.5f, 0}));
  EXPECT_EQ(first.LocalBounds().Size().x, 1);
  EXPECT_EQ(first.LocalBounds().Size().y, 2);
  ExpectRect(*sprites->at(1), {10.2f, 504, 8, 8});
  ExpectRect(*sprites->at(2), {4, 462, 0, 0});  // no size: an empty rect
  // The width of "d" reads as 1000, wider than the texture, so the clamp changes it and the height
  // is the part to compare.
  EXPECT_EQ(sprites->at(3)->TextureRect().height, 1.5f);
  for (const char* name : {"a", "b", "c", "d", "e"}) EXPECT_TRUE(log.Contains(name)) << name;
}

// One bad value fails the call even when an earlier frame was good, as in the row with "ten". A
// missing attribute is allowed, but one that is present and empty, like height, is an error.
TEST(VantorSpriteConverterTest, BadTextOrNumbersFailTheWholeCall) {
  engine::Texture2D texture(64, 64);
  const std::pair<const char*, std::string> rows[] = {
      {"not xml", "<TextureAtlas><SubTexture"},
      {"bad x", Sheet("<SubTexture x=\"1\"/><SubTexture x=\"ten\"/>")},
      {"bad height", Sheet("<SubTexture x=\"1\" height=\"\"/>")},
      {"bad y", Sheet("<SubTexture y=\"1;2\"/>")},
  };
  for (const auto& [what, text] : rows) EXPECT_FALSE(VantorSpriteConverter::Convert(&texture, text)) << what;
  // A sheet without frames is a success with an empty list, unlike a null texture, which is an
  // error.
  engine::Result<Sprites> none = VantorSpriteConverter::Convert(&texture, "<TextureAtlas/>");
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
  EXPECT_FALSE(VantorSpriteConverter::Convert(nullptr, Sheet("<SubTexture/>")));
}

class VantorSpriteConverterPlayTest : public engine::testing::WorldTest {};

TEST_F(VantorSpriteConverterPlayTest, PlaysEachFrameOnceAndRestsOnTheLast) {
  engine::Texture2D texture(240, 20);
  std::string frames;
  // Each frame needs its own x, since frames with the same position would be merged into one.
  // Twelve steps of 20 fill the width of 240.
  for (int i = 0; i < 12; ++i)
    frames += "<SubTexture x=\"" + std::to_string(i * 20) + "\" width=\"20\" height=\"20\"/>";
  const std::string xml = Sheet(frames);
  engine::TextAsset text("sheet", std::vector<uint8_t>(xml.begin(), xml.end()));
  engine::GameObject* go = engine::GameObject::Create("sheet");
  go->SetActive(false);
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  auto* converter = go->AddComponent<VantorSpriteConverter>();
  converter->spriteRenderer = renderer;
  converter->texture = &texture;
  converter->textAsset = &text;
  go->SetActive(true);

  Step();
  ASSERT_EQ(converter->Frames().size(), 12u);
  EXPECT_EQ(renderer->GetSprite(), converter->Frames()[0].get());
  // The last frame must not show yet after 61 steps but must after 85. The final 60 steps would
  // reveal a restart.
  Step(60);  // 1.0 s
  EXPECT_NE(renderer->GetSprite(), converter->Frames()[11].get());
  Step(24);  // 1.4 s
  EXPECT_EQ(renderer->GetSprite(), converter->Frames()[11].get());
  Step(60);
  EXPECT_EQ(renderer->GetSprite(), converter->Frames()[11].get()) << "no loop";
}

}  // namespace
}  // namespace tapline
