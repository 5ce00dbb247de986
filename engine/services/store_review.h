#pragma once

#include <string>

namespace engine {

// The store's in-app review prompt.
class StoreReviewService {
 public:
  virtual ~StoreReviewService() = default;
  virtual void RequestReview() = 0;
};

// The desktop has no prompt: it asks the game's question (review_question.h), then opens the store page.
class DesktopStoreReview : public StoreReviewService {
 public:
  // "market://details?id=<application identifier>".
  static std::string StorePageUrl();
  void RequestReview() override;
};

class FakeStoreReview : public StoreReviewService {
 public:
  void RequestReview() override { ++requests_; }
  int Requests() const { return requests_; }

 private:
  int requests_ = 0;
};

}  // namespace engine
