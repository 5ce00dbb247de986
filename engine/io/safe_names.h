#pragma once

#include <string_view>

namespace engine {

// Names that may become a file or folder name as they stand (an id from a server, a player's slot name).
class SafeNames {
 public:
  // Only ASCII letters, digits, '_' and '-', and not empty: no separators, dots, spaces or controls.
  static bool IsSafeName(std::string_view text);
};

}  // namespace engine
