#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "game/cosmetics/character_resource.h"

namespace tapline {

// The custom GIF characters the player saved in the builder: their ids in one preference text, newest
// first, joined by "," with no escaping. The descriptions themselves are the files of CharacterGifData.
class SavedGifCharacters {
 public:
  static constexpr const char* kKey = "GifDorvins";

  // The stored text split at ",", empty parts kept; none for the empty text.
  static std::vector<std::string> Split(std::string_view stored);
  // Puts the id in front unless it is stored already. An id the stored format or a file name cannot hold
  // (empty, or with "," or "/") is refused with an error and nothing is written.
  static engine::Status AddNewCharacter(std::string_view id);
  // Takes out the first part equal to the id; writes nothing when none is.
  static void RemoveCharacter(std::string_view id);
  // A record per stored id, in stored order, built from its description; an id whose description does
  // not load (an empty part, a missing or damaged file) is left out with a logged error.
  static std::vector<std::shared_ptr<CharacterResource>> LoadCharacterList();
};

}  // namespace tapline
