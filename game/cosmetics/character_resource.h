#pragma once

#include <string>

namespace tapline {

// One character item of a slot's collection, as the selection and the ad unlocks read it.
struct CharacterResource {
  std::string id;
  // The item may be unlocked by watching an ad.
  bool canUnlockByAds = true;
};

}  // namespace tapline
