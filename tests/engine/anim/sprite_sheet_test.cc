/*
 * Feeds small XML atlases to SpriteSheet::FromXml and checks the entries, sprites and error texts
 * that come back, then loads one sheet from disk through Resources. Pixel positions are the main
 * thing to watch: the XML counts y down from the top of the image, while texture pixels and sprite
 * rects count it up from the bottom. Each in-memory atlas is a local declared before the sheet,
 * because sprites point at that very texture.
 */
#include "engine/anim/sprite_sheet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/render/render_resources.h"
#include "engine/resources/resources.h"
#include "tests/engine/io/temp_folder.h"

namespace engine {
namespace {

// Compares x and y only and leaves z unchecked. The tolerance is in units: 1e-5 is a thousandth of
// a pixel at 100 pixels a unit.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

// The third entry has fractional numbers: 0.4, -0.2, 16.2 and 15.6 round to 0, 0, 16 and 16, the
// region of the first. Entries are counted by name and sprites by region, which gives four entries
// but three sprites, and the slightly negative y is accepted since it rounds to 0.
TEST(SpriteSheetTest, EntriesKeepTheirNamesAndShareSpritesOfOneRegion) {
  Texture2D atlas(64, 32);
  atlas.SetName("hero");
  Result<std::unique_ptr<SpriteSheet>> read = SpriteSheet::FromXml(
      R"(<TextureAtlas imagePath="hero.png">
           <SubTexture name="idle0000" x="0" y="0" width="16" height="16"/>
           <SubTexture name="idle0001" x="16" y="0" width="16" height="16"/>
           <SubTexture name="idle0002" x="0.4" y="-0.2" width="16.2" height="15.6"/>
           <SubTexture name="wave0000" x="32" y="16" width="32" height="16"/>
         </TextureAtlas>)",
      &atlas);
  ASSERT_TRUE(read.Ok()) << read.ErrorMessage();
  const SpriteSheet& sheet = *read.Value();
  ASSERT_EQ(sheet.Entries().size(), 4u);
  EXPECT_EQ(sheet.SpriteCount(), 3u) << "idle0002 rounds to idle0000's region";
  EXPECT_EQ(sheet.Entries()[2].name, "idle0002");
  EXPECT_EQ(sheet.Find("idle0002"), sheet.Find("idle0000"));
  EXPECT_NE(sheet.Find("idle0001"), sheet.Find("idle0000"));
  EXPECT_EQ(sheet.Find("nothing"), nullptr);
  EXPECT_EQ(sheet.GetTexture(), &atlas);

  // Sheet y counts from the top, sprite rects from the bottom.
  EXPECT_EQ(sheet.Find("idle0000")->TextureRect(), Rect(0, 16, 16, 16));
  // Bottom y is texture height minus top y minus region height: 32 - 16 - 16 = 0 here, and 32 - 0
  // - 16 = 16 for idle0000.
  EXPECT_EQ(sheet.Find("wave0000")->TextureRect(), Rect(32, 0, 32, 16));
  EXPECT_EQ(sheet.Find("wave0000")->GetTexture(), &atlas);
}

// A trimmed entry stores only the pixels left after its empty border was cut. frameX and frameY
// are negative offsets of the full frame from those pixels, so -5 and -2 put the image 5 px right
// of and 2 px below the frame's top-left corner. Without that shift an animation would jitter from
// frame to frame.
TEST(SpriteSheetTest, TrimmedFramesStayAlignedOnTheirFrameBox) {
  Texture2D atlas(64, 64);
  const char* xml = R"(<TextureAtlas>
      <SubTexture name="full" x="0" y="0" width="20" height="20"/>
      <SubTexture name="trimmed" x="20" y="0" width="10" height="12"
                  frameX="-5" frameY="-2" frameWidth="20" frameHeight="20"/>
    </TextureAtlas>)";
  Result<std::unique_ptr<SpriteSheet>> centred = SpriteSheet::FromXml(xml, &atlas);
  ASSERT_TRUE(centred.Ok()) << centred.ErrorMessage();
  // Both frames' 20×20 boxes centre on the transform: the trimmed image sits 5 px in from the left and
  // 2 px down from the top of its box.
  const Bounds full = centred.Value()->Find("full")->LocalBounds();
  ExpectNear(full.Min(), {-0.1f, -0.1f, 0}, "full min");
  ExpectNear(full.Max(), {0.1f, 0.1f, 0}, "full max");
  // The pivot is at (10, 10) in the box. Across, the image covers 5 to 15 px, which is -5 to 5
  // from the pivot; its top is 10 - 2 = 8 px above it and its bottom 8 - 12 = -4. Dividing by 100
  // gives the bounds below.
  const Bounds trimmed = centred.Value()->Find("trimmed")->LocalBounds();
  ExpectNear(trimmed.Min(), {-0.05f, -0.04f, 0}, "trimmed min");
  ExpectNear(trimmed.Max(), {0.05f, 0.08f, 0}, "trimmed max");

  // With the pivot at the middle of the box's bottom edge, the image's top is 20 - 2 = 18 px up
  // and its bottom 18 - 12 = 6. At 10 pixels a unit that makes 1.8 and 0.6, so both options are
  // seen to take effect.
  SpriteSheetOptions feet;
  feet.framePivot = {0.5f, 0};
  feet.pixelsPerUnit = 10;
  Result<std::unique_ptr<SpriteSheet>> grounded = SpriteSheet::FromXml(xml, &atlas, feet);
  ASSERT_TRUE(grounded.Ok());
  const Bounds standing = grounded.Value()->Find("trimmed")->LocalBounds();
  ExpectNear(standing.Min(), {-0.5f, 0.6f, 0}, "pivot at the bottom of the box");
  ExpectNear(standing.Max(), {0.5f, 1.8f, 0}, "pivot at the bottom of the box");
}

// A rotated entry gets a texture of its own holding the turned pixels, so its sprite does not
// point at the atlas and its rect covers the whole new texture.
TEST(SpriteSheetTest, RotatedRegionsAreTurnedUpright) {
  // The stored region is 2 wide, 3 high; upright the frame is 3 wide, 2 high.
  Texture2D atlas(4, 4);
  const Color32 marked{255, 0, 0, 255};
  // Top-right of the stored region (texture x 1, row 0 from the top) is the upright frame's top-left.
  atlas.SetPixel32(1, 3, marked);
  Result<std::unique_ptr<SpriteSheet>> read = SpriteSheet::FromXml(
      R"(<TextureAtlas><SubTexture name="turned" x="0" y="0" width="2" height="3" rotated="true"/></TextureAtlas>)",
      &atlas);
  ASSERT_TRUE(read.Ok()) << read.ErrorMessage();
  const Sprite* sprite = read.Value()->Find("turned");
  ASSERT_NE(sprite->GetTexture(), &atlas);
  ASSERT_EQ(sprite->GetTexture()->Width(), 3);
  ASSERT_EQ(sprite->GetTexture()->Height(), 2);
  EXPECT_EQ(sprite->TextureRect(), Rect(0, 0, 3, 2));
  // The upright frame is 2 high, so its top-left pixel is (0, 1). Turning the wrong way would put
  // the mark at the opposite corner, (2, 0), which is checked to be blank.
  EXPECT_EQ(sprite->GetTexture()->GetPixel32(0, 1), marked);
  EXPECT_EQ(sprite->GetTexture()->GetPixel32(2, 0), (Color32{0, 0, 0, 0}));
}

// The entries are out of order on purpose. Sorted as text idle10 would come before idle2; sorted
// by number it comes last. Plain "idle" has no number and "idleX1" has a letter after the prefix,
// so both are left out.
TEST(SpriteSheetTest, FramesWithAPrefixComeInNumberOrder) {
  Texture2D atlas(64, 8);
  Result<std::unique_ptr<SpriteSheet>> read = SpriteSheet::FromXml(
      R"(<TextureAtlas>
           <SubTexture name="idle10" x="0" y="0" width="8" height="8"/>
           <SubTexture name="idle2" x="8" y="0" width="8" height="8"/>
           <SubTexture name="idle" x="16" y="0" width="8" height="8"/>
           <SubTexture name="idleX1" x="24" y="0" width="8" height="8"/>
           <SubTexture name="idle1" x="32" y="0" width="8" height="8"/>
         </TextureAtlas>)",
      &atlas);
  ASSERT_TRUE(read.Ok());
  const SpriteSheet& sheet = *read.Value();
  EXPECT_EQ(sheet.FramesWithPrefix("idle"),
            (std::vector<Sprite*>{sheet.Find("idle1"), sheet.Find("idle2"), sheet.Find("idle10")}));
  EXPECT_TRUE(sheet.FramesWithPrefix("idl").empty()) << "only digits may follow the prefix";
}

// Each case breaks one thing and names a piece of the message it must give, so a failure for
// another reason does not pass. Entry numbers in the messages start at 0. In the bounds case 30 +
// 8 = 38 exceeds the 32 px width, and in the cap case three entries on one region still count as
// three.
TEST(SpriteSheetTest, BadAtlasesFailClearly) {
  Texture2D atlas(32, 32);
  SpriteSheetOptions capped;
  capped.maxEntries = 2;
  struct Case {
    std::string xml;
    const char* error;
    SpriteSheetOptions options = {};
  } cases[] = {
      {"<TextureAtlas/>", "no SubTexture entries"},
      {"<TextureAtlas><SubTexture name=\"a\" x=\"0\" y=\"0\" width=\"8\"", "sprite sheet:"},
      {R"(<a><SubTexture x="0" y="0" width="8" height="8"/></a>)", "SubTexture 0 ('') has no name"},
      {R"(<a><SubTexture name="a" x="0" y="0" width="8"/></a>)", "SubTexture 0 ('a') has no height"},
      {R"(<a><SubTexture name="a" x="0" y="0" width="0" height="8"/></a>)", "has an empty region"},
      {R"(<a><SubTexture name="a" x="nan" y="0" width="8" height="8"/></a>)", "has an unusable x"},
      {R"(<a><SubTexture name="a" x="0" y="0" width="8" height="8"/><SubTexture name="b" x="30" y="0"
           width="8" height="8"/></a>)",
       "SubTexture 1 ('b') lies outside the 32x32 texture"},
      {R"(<a><SubTexture name="a" x="0" y="0" width="1" height="1"/><SubTexture name="b" x="0" y="0"
           width="1" height="1"/><SubTexture name="c" x="0" y="0" width="1" height="1"/></a>)",
       "3 entries, more than the cap of 2", capped},
  };
  for (const Case& c : cases) {
    Result<std::unique_ptr<SpriteSheet>> read = SpriteSheet::FromXml(c.xml, &atlas, c.options);
    ASSERT_FALSE(read.Ok()) << c.xml;
    EXPECT_NE(read.ErrorMessage().find(c.error), std::string::npos) << read.ErrorMessage();
  }
  // Kept out of the table because the loop passes the atlas to each case.
  Result<std::unique_ptr<SpriteSheet>> noTexture =
      SpriteSheet::FromXml(R"(<a><SubTexture name="a" x="0" y="0" width="1" height="1"/></a>)", nullptr);
  ASSERT_FALSE(noTexture.Ok());
  EXPECT_NE(noTexture.ErrorMessage().find("texture is missing"), std::string::npos);
}

TEST(SpriteSheetTest, LoadsFromTheAssetsFolderWithItsImage) {
  testing::TempFolder folder;
  std::filesystem::create_directories(folder / "chars");
  Texture2D picture(16, 8);
  // Row 7 is the top of an 8 px high picture and column 8 the left edge of a1, so this pixel marks
  // that entry's top-left corner.
  picture.SetPixel32(8, 7, Color32{0, 255, 0, 255});
  Result<std::vector<uint8_t>> png = picture.EncodeToPng();
  ASSERT_TRUE(png.Ok());
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before anything loads it.
  std::ofstream(folder / "chars/hero_art.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.Value().data()),
             static_cast<std::streamsize>(png.Value().size()));
  std::ofstream(folder / "chars/hero.xml") << R"(<TextureAtlas imagePath="hero_art.png">
      <SubTexture name="a0" x="0" y="0" width="8" height="8"/>
      <SubTexture name="a1" x="8" y="0" width="8" height="8"/>
    </TextureAtlas>)";
  std::ofstream(folder / "chars/orphan.xml") << R"(<TextureAtlas imagePath="gone.png">
      <SubTexture name="a0" x="0" y="0" width="8" height="8"/></TextureAtlas>)";

  RegisterImageLoaders();
  RegisterSpriteSheetLoader();
  Resources::SetRoot(folder.Path());
  // The path has no extension. The image has another name than the sheet, so it can only be found
  // through imagePath, taken relative to the sheet's own folder.
  Ref<SpriteSheet> sheet = Resources::Load<SpriteSheet>("chars/hero");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->Name(), "hero");
  ASSERT_NE(sheet->Find("a1"), nullptr);
  EXPECT_EQ(sheet->Find("a1")->GetTexture()->GetPixel32(8, 7), (Color32{0, 255, 0, 255}));

  LogCapture log;
  EXPECT_FALSE(Resources::Load<SpriteSheet>("chars/orphan"));
  EXPECT_TRUE(log.Contains("its texture 'chars/gone.png' is missing", LogLevel::kError));
  // The root is shared by the whole process, so it is cleared before the temporary folder goes
  // away.
  Resources::SetRoot({});
}

}  // namespace
}  // namespace engine
