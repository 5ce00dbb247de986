#pragma once

namespace tapline {

// Registers the reward asset types, so asset files and other assets can name and refer to rewards, the
// reward components, and the templates of the reward dispatcher, its two popups and the ad-accumulate
// reward's popups.
void RegisterRewardContent();

}  // namespace tapline
