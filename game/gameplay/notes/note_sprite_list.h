#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "game/stage/sprite_list_data.h"

namespace tapline {

// Animated lane looks of a note template: entry i of each list is lane i's frames. A renderer of the note
// that carries an ImageAnimate plays its lane's frames instead of showing the single lane sprite.
class NoteSpriteList : public engine::Component {
 public:
  std::vector<SpriteListData> iconSpriteList;
  std::vector<SpriteListData> iconSpriteListOpponent;
  std::vector<SpriteListData> lineSpriteList;
  std::vector<SpriteListData> lineSpriteListOpponent;
  std::vector<SpriteListData> lineEndSpriteList;
  std::vector<SpriteListData> lineEndSpriteListOpponent;

  static void Describe(engine::TypeBuilder<NoteSpriteList>& type) {
    type.Field("iconSpriteList", &NoteSpriteList::iconSpriteList)
        .Field("iconSpriteListOpponent", &NoteSpriteList::iconSpriteListOpponent)
        .Field("lineSpriteList", &NoteSpriteList::lineSpriteList)
        .Field("lineSpriteListOpponent", &NoteSpriteList::lineSpriteListOpponent)
        .Field("lineEndSpriteList", &NoteSpriteList::lineEndSpriteList)
        .Field("lineEndSpriteListOpponent", &NoteSpriteList::lineEndSpriteListOpponent);
  }
};

}  // namespace tapline
