#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "engine/render/sprite.h"
#include "game/cosmetics/i_cloud_asset.h"

namespace tapline {

// One animation of a GIF character: the GIF's address, its playback speed and its renderer's placement.
// `bytes` holds the fetched file at run time only; it is never read from or written to a description.
// Its single file is the one at `url`, so it has no cloud asset items.
// Not engine::GifAnimation, which is a decoded GIF.
struct GifAnimation : ICloudAsset {
  std::string name;
  std::string url;
  std::vector<uint8_t> bytes;
  float speed = 1;
  float scale = 1;
  float xOffset = 0;
  float yOffset = 0;
  // Carried with the record; nothing reads it.
  std::vector<engine::Ref<engine::Sprite>> sprites;

  static void Describe(engine::RecordBuilder<GifAnimation>& record) {
    record.Field("name", &GifAnimation::name)
        .Field("url", &GifAnimation::url)
        .Field("speed", &GifAnimation::speed)
        .Field("scale", &GifAnimation::scale)
        .Field("xOffset", &GifAnimation::xOffset)
        .Field("yOffset", &GifAnimation::yOffset)
        .Field("sprites", &GifAnimation::sprites);
  }

  std::string Id() const override { return name; }
  std::string CloudAssetUrl() const override { return url; }
  void SetCloudAssetUrl(std::string value) override { url = std::move(value); }
  std::optional<std::vector<CloudAssetItem>> CloudAssetItems() const override { return std::nullopt; }
  void SetCloudAssetItems(std::optional<std::vector<CloudAssetItem>> /*items*/) override {}
};

}  // namespace tapline
