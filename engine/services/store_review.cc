#include "engine/services/store_review.h"

#include "engine/platform/application.h"
#include "engine/services/services.h"

namespace engine {

std::string DesktopStoreReview::StorePageUrl() {
  return "market://details?id=" + Application::Identifier();
}

void DesktopStoreReview::RequestReview() {
  // A refusal is already logged by the opener, and a review prompt has no failure to report.
  (void)Services::Urls().Open(StorePageUrl());
}

}  // namespace engine
