#pragma once

#include <string>
#include <string_view>

namespace tapline {

class StringHelper {
 public:
  // The first letter in upper case, the rest unchanged; empty text stays empty.
  static std::string Capitalize(std::string_view text);
};

}  // namespace tapline
