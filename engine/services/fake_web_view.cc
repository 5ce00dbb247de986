/*
 * Logs the HTML, addresses and scripts given to the web view, and leaves loads open for the test
 * to finish.
 */
#include "engine/services/fake_web_view.h"

namespace engine {

void FakeWebView::LoadHtml(std::string html) {
  html_.push_back(std::move(html));
  BeginLoad();
}

void FakeWebView::LoadUrl(std::string url) {
  // Intercepted or refused addresses are neither logged nor loaded.
  if (InterceptScheme(url) || !MayNavigate(url)) return;
  urls_.push_back(std::move(url));
  BeginLoad();
}

void FakeWebView::Evaluate(std::string script, std::function<void(Result<std::string>)> done) {
  scripts_.push_back(std::move(script));
  // The answer is copied now, so a later SetScriptAnswer affects later scripts only.
  MainThreadDispatcher::Post("web view script",
                             [done = std::move(done), answer = scriptAnswer_] { done(answer); });
}

}  // namespace engine
