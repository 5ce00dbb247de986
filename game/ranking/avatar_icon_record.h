#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace tapline {

// A song character's icon the player may take as avatar, with the texts of the first song that uses it
// (what the avatar search looks through).
struct AvatarIconRecord {
  engine::Ref<engine::Sprite> sprite;
  // The icon sprite's name.
  std::string id;
  std::string songName;
  std::string singer;
  std::string songId;
  std::string weekId;
  std::string modId;
};

}  // namespace tapline
