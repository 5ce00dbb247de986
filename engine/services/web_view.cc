/*
 * Holds the provider-independent half of a web view: visibility, load state, registered schemes
 * and the navigation filter. A provider reports a load through BeginLoad, SetProgress and
 * FinishLoad, and puts a navigation to InterceptScheme before MayNavigate. Changes go out through
 * static events shared by all views. The service owns the views, so Destroy on a view passes
 * through its service and ends in the destructor.
 */
#include "engine/services/web_view.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/text/text_case.h"

namespace engine {
WebView::~WebView() {
  // The events are static and outlive the view, so the handlers that AddFor registered must be
  // taken out here.
  for (const auto& unsubscribe : unsubscribe_) unsubscribe();
}

WebViewEvent<>& WebView::Shown() {
  static WebViewEvent<> event("web view shown");
  return event;
}

WebViewEvent<>& WebView::Hidden() {
  static WebViewEvent<> event("web view hidden");
  return event;
}

WebViewEvent<>& WebView::LoadStarted() {
  static WebViewEvent<> event("web view load started");
  return event;
}

WebViewEvent<std::optional<std::string>>& WebView::LoadFinished() {
  static WebViewEvent<std::optional<std::string>> event("web view load finished");
  return event;
}

WebViewEvent<std::string>& WebView::SchemeMatched() {
  static WebViewEvent<std::string> event("web view scheme matched");
  return event;
}

void WebView::SetFullScreenFrame() {
  frame_ = {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void WebView::AddUrlScheme(std::string_view scheme) {
  std::string lower = TextCase::ToLowerAscii(scheme);
  if (lower.empty() || std::find(schemes_.begin(), schemes_.end(), lower) != schemes_.end()) return;
  schemes_.push_back(std::move(lower));
}

void WebView::Show() {
  if (visible_) return;
  // Set before the event, so a handler that calls Show again returns at once instead of raising
  // Shown twice.
  visible_ = true;
  Shown().Raise(*this);
  OnShown();
}

void WebView::Hide() {
  if (!visible_) return;
  visible_ = false;
  OnHidden();
  Hidden().Raise(*this);
}

void WebView::EvaluateJavaScript(std::string script, std::function<void(Result<std::string>)> done) {
  if (!done) done = [](Result<std::string>) {};
  if (!javaScriptEnabled_) {
    // Posted rather than called here, so the caller never sees `done` run inside its own call.
    MainThreadDispatcher::Post("web view script", [done = std::move(done)] {
      done(Error{"JavaScript is switched off in this web view"});
    });
    return;
  }
  Evaluate(std::move(script), std::move(done));
}

void WebView::Destroy() {
  // Does nothing for a view without a service. Otherwise this object is gone when the call
  // returns, so no member may be touched after it.
  if (owner_) owner_->Destroy(*this);
}

void WebView::BeginLoad() {
  loading_ = true;
  progress_ = 0;
  LoadStarted().Raise(*this);
}

void WebView::SetProgress(float progress) {
  progress_ = std::clamp(progress, 0.0f, 1.0f);
}

void WebView::FinishLoad(std::optional<std::string> error) {
  loading_ = false;
  progress_ = 1;
  // Read before the error is moved into the event.
  const bool failed = error.has_value();
  LoadFinished().Raise(*this, std::move(error));
  if (showWhenLoaded_ && !failed) Show();
}

bool WebView::InterceptScheme(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string scheme = TextCase::ToLowerAscii(url.substr(0, colon));
  if (std::find(schemes_.begin(), schemes_.end(), scheme) == schemes_.end()) return false;
  SchemeMatched().Raise(*this, std::string(url));
  return true;
}

bool WebView::MayNavigate(std::string_view url) const {
  if (!allow_ || allow_(url)) return true;
  // The address may carry tokens: only its scheme is named.
  const size_t colon = url.find(':');
  const std::string scheme =
      colon == std::string_view::npos || colon > 16 ? "an" : std::string(url.substr(0, colon));
  Log::Warning("web view: refused a navigation to " + scheme + " address");
  return false;
}

WebViewService::~WebViewService() = default;

Ref<WebView> WebViewService::Create() {
  std::unique_ptr<WebView> view = Make();
  view->owner_ = this;
  // Taken before the move below, which leaves `view` null.
  Ref<WebView> handle(view.get());
  views_.push_back(std::move(view));
  return handle;
}

void WebViewService::Destroy(WebView& view) {
  auto it =
      std::find_if(views_.begin(), views_.end(), [&](const auto& owned) { return owned.get() == &view; });
  if (it == views_.end()) return;
  // Out of the list first: the view's destructor may run code that looks at the list.
  std::unique_ptr<WebView> doomed = std::move(*it);
  views_.erase(it);
}

}  // namespace engine
