#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/web_view.h"

namespace engine {

// A web view for tests: loads start and stay loading until the test drives them (a navigation of the
// page itself is a LoadUrl too); the test also sets what scripts answer.
class FakeWebView : public WebView {
 public:
  void LoadHtml(std::string html) override;
  void LoadUrl(std::string url) override;
  void ClearCache() override { ++cacheClears_; }

  // Moves the current load on; 1 does not finish it.
  void DriveProgress(float progress) { SetProgress(progress); }
  void FinishLoading(std::optional<std::string> error = std::nullopt) { FinishLoad(std::move(error)); }
  void SetScriptAnswer(Result<std::string> answer) { scriptAnswer_ = std::move(answer); }

  const std::vector<std::string>& LoadedUrls() const { return urls_; }
  const std::vector<std::string>& LoadedHtml() const { return html_; }
  const std::vector<std::string>& Scripts() const { return scripts_; }
  int CacheClears() const { return cacheClears_; }

 protected:
  void Evaluate(std::string script, std::function<void(Result<std::string>)> done) override;

 private:
  std::vector<std::string> urls_;
  std::vector<std::string> html_;
  std::vector<std::string> scripts_;
  Result<std::string> scriptAnswer_ = std::string();
  int cacheClears_ = 0;
};

class FakeWebViewService : public WebViewService {
 protected:
  std::unique_ptr<WebView> Make() override { return std::make_unique<FakeWebView>(); }
};

}  // namespace engine
