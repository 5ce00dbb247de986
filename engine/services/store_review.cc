#include "engine/services/store_review.h"

#include <utility>

#include "engine/platform/application.h"
#include "engine/services/review_question.h"
#include "engine/services/services.h"

namespace engine {
namespace {

ReviewQuestion& StoredQuestion() {
  static ReviewQuestion question;
  return question;
}

}  // namespace

void SetReviewQuestion(ReviewQuestion question) {
  StoredQuestion() = std::move(question);
}

std::string DesktopStoreReview::StorePageUrl() {
  return "market://details?id=" + Application::Identifier();
}

void DesktopStoreReview::RequestReview() {
  const ReviewQuestion& question = StoredQuestion();
  if (!question) return;
  question([](bool yes) {
    // A refusal is already logged by the opener, and a review prompt has no failure to report.
    if (yes) (void)Services::Urls().Open(StorePageUrl());
  });
}

}  // namespace engine
