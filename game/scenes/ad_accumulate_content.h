#pragma once

namespace tapline {

// Registers the ad-accumulate reward's components and the templates of its portrait and landscape
// progress popups.
void RegisterAdAccumulateContent();

}  // namespace tapline
