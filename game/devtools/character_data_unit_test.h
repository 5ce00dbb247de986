#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace tapline {

// The developer's check of a character's object template, run on the previews of the select screens while
// the debug flag is on.
class CharacterDataUnitTest {
 public:
  // Logs, as one warning, the parts the object's character lacks: "idle clip", "icon", "losing icon",
  // "animator" (or "character" for an object without one), and returns them; none for a whole template.
  static std::vector<std::string> CheckCharacter(const engine::GameObject& object);
};

}  // namespace tapline
