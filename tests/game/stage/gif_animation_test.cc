/*
 * Checks a GIF record's defaults, its behaviour through the ICloudAsset interface, whose id and
 * URL are the record's own name and url, and the fields its JSON text holds.
 */
#include "game/cosmetics/gif_animation.h"

#include <gtest/gtest.h>

#include "engine/data/record_json.h"

namespace tapline {
namespace {

TEST(GifAnimationTest, NewRecordAndItsCloudAssetFace) {
  GifAnimation record;
  EXPECT_FLOAT_EQ(record.speed, 1);
  EXPECT_FLOAT_EQ(record.scale, 1);
  EXPECT_FLOAT_EQ(record.xOffset, 0);
  EXPECT_FLOAT_EQ(record.yOffset, 0);
  EXPECT_TRUE(record.name.empty() && record.url.empty() && record.bytes.empty() && record.sprites.empty());

  ICloudAsset& asset = record;
  record.name = "Sing0";
  EXPECT_EQ(asset.Id(), "Sing0");
  asset.SetCloudAssetUrl("https://cdn.example.com/mira/sing0.gif");
  EXPECT_EQ(record.url, "https://cdn.example.com/mira/sing0.gif");
  EXPECT_EQ(asset.CloudAssetUrl(), record.url);
  // The call is accepted but stores nothing: the getter still has no value afterwards.
  asset.SetCloudAssetItems(std::vector<CloudAssetItem>{{CloudAssetItem::Main_AssetFile, "u", "p"}});
  EXPECT_FALSE(asset.CloudAssetItems().has_value());
}

TEST(GifAnimationTest, StoredFormHasNoGifData) {
  GifAnimation record;
  record.name = "Idle";
  // Filled, so that the missing key below cannot be put down to an empty list.
  record.bytes = {1, 2, 3};
  const std::string text = engine::ToJsonText(record);
  EXPECT_EQ(text.find("\"bytes\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"sprites\""), std::string::npos) << text;
  // An absent name would give npos, the largest position, and fail here too.
  EXPECT_LT(text.find("\"name\""), text.find("\"yOffset\""));
}

}  // namespace
}  // namespace tapline
