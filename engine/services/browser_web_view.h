#pragma once

#include <memory>
#include <string>

#include "engine/services/web_view.h"

namespace engine {

// The desktop's embedded browser (WebKitGTK): each view is a window of its own over the game, sized to
// its frame. It shows HTML text and pages, runs JavaScript, and hands every navigation or request to a
// registered scheme to the game (a custom URI scheme handler), never loading it. Closing the window hides
// the view; the window steps aside while the game shows a full-screen ad. GTK's loop runs at the start of
// each frame while a view lives. Made only by the service, once the browser is available.
class BrowserWebView : public WebView {
 public:
  BrowserWebView();
  ~BrowserWebView() override;

  void LoadHtml(std::string html) override;
  void LoadUrl(std::string url) override;

 protected:
  void Evaluate(std::string script, std::function<void(Result<std::string>)> done) override;
  void OnShown() override;
  void OnHidden() override;

 private:
  struct Native;  // the GTK side
  // Runs GTK's events at the start of the next frame, and from there each frame while a view lives.
  static void QueuePump();
  // Begins a load with the view's settings, schemes and frame.
  void BeginBrowserLoad();
  // Shows the page's window while the view is visible and no full-screen ad of the game shows.
  void PlaceWindow();

  std::unique_ptr<Native> native_;
};

// Makes browser views once the browser's libraries open and GTK finds a display, both tried on the first
// view (or call of Available), not at start; else the desktop's stand-in (DesktopWebView).
class BrowserWebViewService : public WebViewService {
 public:
  static bool Available();

 protected:
  std::unique_ptr<WebView> Make() override;
};

}  // namespace engine
