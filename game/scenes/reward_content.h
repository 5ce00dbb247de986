#pragma once

namespace tapline {

// Registers the reward asset types, so asset files and other assets can name and refer to rewards.
void RegisterRewardContent();

}  // namespace tapline
