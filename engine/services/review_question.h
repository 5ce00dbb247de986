#pragma once

#include <functional>

namespace engine {

// The question by which the desktop's stand-in for the phone's review dialog asks (DesktopStoreReview): the
// game draws it and calls the answer once the player has answered. The store page opens in the browser
// (through Services::Urls()) only on a yes; with no question set a review request opens nothing.
using ReviewAnswer = std::function<void(bool yes)>;
using ReviewQuestion = std::function<void(ReviewAnswer)>;
void SetReviewQuestion(ReviewQuestion question);

}  // namespace engine
