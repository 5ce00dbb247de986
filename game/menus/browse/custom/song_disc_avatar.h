#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace tapline {

// Disc pictures by song id: the picture of the first id fragment that occurs in the id.
class SongDiscAvatar : public engine::Component {
 public:
  // The one created last.
  inline static engine::Ref<SongDiscAvatar> ins;

  std::vector<std::string> listId;
  std::vector<engine::Ref<engine::Sprite>> listAvatar;  // parallel to listId

  static void Describe(engine::TypeBuilder<SongDiscAvatar>& type);

  void Awake() override;
  // The first picture when no fragment occurs (or the fragment has no picture); null without pictures.
  engine::Sprite* getAvatar(const std::string& songId) const;
};

}  // namespace tapline
