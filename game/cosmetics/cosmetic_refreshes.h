#pragma once

namespace tapline {

// Starts, each on its own store, the server refreshes of the character manager, the custom characters and
// the six skin collections. Each does nothing without its address.
void StartCosmeticRefreshes();

}  // namespace tapline
