#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace tapline {

// A song character's icon offered as a player avatar, with the texts of the first song that uses it.
struct CharacterAvatarData {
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
