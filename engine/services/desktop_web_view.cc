#include "engine/services/desktop_web_view.h"

#include "engine/core/log.h"
#include "engine/services/services.h"

namespace engine {

void DesktopWebView::LoadHtml(std::string /*html*/) {
  page_.clear();
  BeginLoad();
  Log::Warning("web view: the desktop cannot show HTML text; the page is not opened");
  FinishLoad("the desktop web view cannot show HTML text");
}

void DesktopWebView::LoadUrl(std::string url) {
  if (InterceptScheme(url) || !MayNavigate(url)) return;
  page_.clear();
  BeginLoad();
  if (url == "about:blank") {
    FinishLoad(std::nullopt);
    return;
  }
  Result<std::string> checked = Services::Urls().Check(url);
  if (!checked) {
    FinishLoad(checked.ErrorMessage());
    return;
  }
  page_ = std::move(checked).Value();
  FinishLoad(std::nullopt);
  if (IsVisible()) OnShown();
}

void DesktopWebView::Evaluate(std::string /*script*/, std::function<void(Result<std::string>)> done) {
  MainThreadDispatcher::Post("web view script", [done = std::move(done)] {
    done(Error{"JavaScript is not available in the desktop web view"});
  });
}

void DesktopWebView::OnShown() {
  if (page_.empty()) return;
  // One browser tab per load: showing again does not open the page again.
  const std::string page = std::exchange(page_, {});
  (void)Services::Urls().Open(page);
}

}  // namespace engine
