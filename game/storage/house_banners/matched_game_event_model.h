#pragma once

#include <string>

namespace tapline {

// A house-banner jump into the mode select: the sub-screen and the mod or week id it names. Never sent.
struct MatchedGameEventModel {
  std::string screenType;
  std::string screenId;
};

}  // namespace tapline
