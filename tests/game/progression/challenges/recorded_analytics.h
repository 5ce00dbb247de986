#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/services/analytics.h"
#include "engine/services/services.h"

namespace tapline::testing {

// The analytics service for one test: events kept in memory (and a log in the test's temporary folder),
// counted by name; the service is taken away again with it.
class RecordedAnalytics {
 public:
  explicit RecordedAnalytics(const std::string& logName) {
    analytics_->SetLogPath(::testing::TempDir() + logName);
    engine::Services::SetAnalytics(analytics_);
  }
  ~RecordedAnalytics() { engine::Services::SetAnalytics(nullptr); }

  int DesignEvents(const std::string& name) const {
    int sent = 0;
    for (const auto& event : analytics_->Events())
      if (event.value("type", "") == "design" && event.value("name", "") == name) ++sent;
    return sent;
  }
  const engine::LocalAnalytics& Service() const { return *analytics_; }

 private:
  std::shared_ptr<engine::LocalAnalytics> analytics_ = std::make_shared<engine::LocalAnalytics>();
};

}  // namespace tapline::testing
