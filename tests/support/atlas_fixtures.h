#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/image/image.h"
#include "engine/io/files.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/text_asset.h"
#include "game/stage/atlas/main_animation.h"
#include "tapline_test_paths.h"

namespace tapline::testing {

inline std::string AtlasFixture(const std::string& file) {
  engine::Result<std::string> text =
      engine::Files::ReadAllText(std::string(TAPLINE_TEST_DATA_DIR) + "/atlas/" + file);
  EXPECT_TRUE(text) << file;
  return text.ValueOr("");
}

// Cut sprites named after a sprite map's entries, each a flat square of its own colour, and the text
// assets of an export.
class AtlasInputs {
 public:
  AtlasInputs(const std::vector<std::string>& names, const std::string& animation,
              const std::string& spriteMap)
      : animation_(std::make_unique<engine::TextAsset>("Animation", Bytes(animation))),
        spriteMap_(std::make_unique<engine::TextAsset>("spritemap1", Bytes(spriteMap))) {
    static const uint8_t kColours[][3] = {{230, 40, 40}, {40, 200, 60}, {50, 80, 230}, {240, 220, 40}};
    for (size_t i = 0; i < names.size(); ++i) {
      engine::Image image(8, 8);
      for (size_t p = 0; p < image.pixels.size(); p += 4) {
        for (int c = 0; c < 3; ++c) image.pixels[p + c] = kColours[i % 4][c];
        image.pixels[p + 3] = 255;
      }
      textures_.push_back(engine::Texture2D::FromImage(image));
      sprites_.push_back(engine::Sprite::Create(textures_.back().get()));
      sprites_.back()->SetName(names[i]);
    }
  }

  engine::Status InitInto(MainAnimation& player) const {
    std::vector<engine::Ref<engine::Sprite>> cut;
    for (const auto& sprite : sprites_) cut.emplace_back(sprite.get());
    return player.Init(animation_.get(), spriteMap_.get(), nullptr, cut);
  }
  engine::Sprite* Sprite(size_t i) const { return sprites_[i].get(); }

 private:
  static std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

  std::unique_ptr<engine::TextAsset> animation_, spriteMap_;
  std::vector<std::unique_ptr<engine::Texture2D>> textures_;
  std::vector<std::unique_ptr<engine::Sprite>> sprites_;
};

// Every object state of a player as canonical JSON, in the table's order: links by name, markers, and each
// table as runs of equal consecutive frames ("4-6": value).
nlohmann::ordered_json AtlasStatesJson(const MainAnimation& player);

// Compares with the reviewed golden file in tests/data/atlas/; TAPLINE_WRITE_GOLDEN=1 rewrites it instead.
void ExpectMatchesGolden(const nlohmann::ordered_json& made, const std::string& golden);

}  // namespace tapline::testing
