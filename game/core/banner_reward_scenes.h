#pragma once

#include <string_view>

namespace tapline {

// The game scenes in which a long stay away after a banner tap is rewarded.
bool IsBannerRewardScene(std::string_view sceneName);

}  // namespace tapline
