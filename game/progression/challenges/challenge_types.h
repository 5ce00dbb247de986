#pragma once

namespace tapline {

// Makes the road map, the challenge kinds and the step known to the data assets.
void RegisterChallengeTypes();

}  // namespace tapline
