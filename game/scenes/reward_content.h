#pragma once

namespace tapline {

// Registers the reward asset types, so asset files and other assets can name and refer to rewards, the
// reward components, and the templates of the reward dispatcher and its two popups.
void RegisterRewardContent();

}  // namespace tapline
