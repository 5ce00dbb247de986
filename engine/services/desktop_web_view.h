#pragma once

#include <memory>
#include <string>

#include "engine/services/web_view.h"

namespace engine {

// The desktop's web view: an https page opens in the desktop browser (through Services::Urls(), so only
// allowed hosts) when the view is shown; "about:blank" loads as an empty page. HTML text is refused: a
// browser would have to open it as a file:// page, which the opener does not open and sandboxed browsers
// often cannot read. JavaScript answers an error.
class DesktopWebView : public WebView {
 public:
  bool ShowsHtmlText() const override { return false; }
  void LoadHtml(std::string html) override;
  void LoadUrl(std::string url) override;

 protected:
  void Evaluate(std::string script, std::function<void(Result<std::string>)> done) override;
  void OnShown() override;

 private:
  std::string page_;  // the https page to open when shown; empty for none
};

class DesktopWebViewService : public WebViewService {
 protected:
  std::unique_ptr<WebView> Make() override { return std::make_unique<DesktopWebView>(); }
};

}  // namespace engine
