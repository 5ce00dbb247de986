#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/value_type.h"

// The sprite-map file of a texture-atlas export (one key set). The rectangles are not read: the sprites
// arrive already cut.

namespace tapline {

struct SubSprite {
  std::optional<std::string> name;
  bool rotated = false;

  static void Describe(engine::RecordBuilder<SubSprite>& r) {
    r.Field("name", &SubSprite::name).Field("rotated", &SubSprite::rotated);
  }
};

struct Sprite1 {
  SubSprite SPRITE;

  static void Describe(engine::RecordBuilder<Sprite1>& r) { r.Field("SPRITE", &Sprite1::SPRITE); }
};

struct Atlas {
  std::vector<Sprite1> SPRITES;

  static void Describe(engine::RecordBuilder<Atlas>& r) { r.Field("SPRITES", &Atlas::SPRITES); }
};

struct ParsedSpriteMap {
  Atlas ATLAS;

  static void Describe(engine::RecordBuilder<ParsedSpriteMap>& r) {
    r.Field("ATLAS", &ParsedSpriteMap::ATLAS);
  }
};

}  // namespace tapline
