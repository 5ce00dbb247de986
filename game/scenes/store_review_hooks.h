#pragma once

namespace tapline {

// The desktop's stand-in for the phone's review dialog: the shared dialog asks before the store page opens.
void ConnectStoreReview();

}  // namespace tapline
