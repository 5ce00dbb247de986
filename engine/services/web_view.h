#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/result.h"
#include "engine/platform/screen.h"
#include "engine/services/service_event.h"

namespace engine {

class WebView;
class WebViewService;

// An event that every web view raises. Add sees the events of every live view; AddFor sees only those of
// one view, and its handler goes when that view does. Deliveries for a view destroyed in the meantime are
// dropped.
template <class... A>
class WebViewEvent {
 public:
  using Handler = std::function<void(WebView& view, A... args)>;

  explicit WebViewEvent(const char* where) : event_(where) {}

  int Add(Handler handler) {
    return event_.Add([handler = std::move(handler)](const Ref<WebView>& view, A... args) {
      if (WebView* live = view.Get()) handler(*live, std::move(args)...);
    });
  }
  int AddFor(WebView& view, std::function<void(A...)> handler);
  void Remove(int id) { event_.Remove(id); }
  void Raise(WebView& view, A... args) const { event_.Raise(Ref<WebView>(&view), std::move(args)...); }

 private:
  ServiceEvent<Ref<WebView>, A...> event_;
};

// An embedded browser page over the game. Loads report through the static events at later frames. Views
// belong to the WebViewService that made them: game code keeps a Ref and ends one with Destroy.
class WebView : public Object {
 public:
  ~WebView() override;

  static WebViewEvent<>& Shown();
  static WebViewEvent<>& Hidden();
  static WebViewEvent<>& LoadStarted();
  // The error is empty for a load that succeeded.
  static WebViewEvent<std::optional<std::string>>& LoadFinished();
  // A navigation to a URL of a registered scheme: the view does not go there, the game handles it.
  static WebViewEvent<std::string>& SchemeMatched();

  void SetFrame(ScreenRect frame) { frame_ = frame; }
  void SetFullScreenFrame();
  const ScreenRect& Frame() const { return frame_; }

  // "tapline" makes navigations to "tapline://…" raise SchemeMatched. Schemes compare ignoring case.
  void AddUrlScheme(std::string_view scheme);
  void SetJavaScriptEnabled(bool enabled) { javaScriptEnabled_ = enabled; }
  bool JavaScriptEnabled() const { return javaScriptEnabled_; }
  // Shows the view as soon as a load finishes without an error.
  void SetShowWhenLoaded(bool show) { showWhenLoaded_ = show; }
  // Which addresses LoadUrl (the game's or the page's own navigation) may go to, once the registered
  // schemes have had theirs; a refused one is logged and not loaded. Unset, every address.
  void SetNavigationFilter(std::function<bool(std::string_view url)> allow) { allow_ = std::move(allow); }

  // Whether LoadHtml shows the text (a phone's view, the fake); the desktop's refuses it.
  virtual bool ShowsHtmlText() const { return true; }
  // An HTML document with no base URL: relative links in it lead nowhere.
  virtual void LoadHtml(std::string html) = 0;
  virtual void LoadUrl(std::string url) = 0;
  bool IsLoading() const { return loading_; }
  // 0..1 of the current or last load.
  float Progress() const { return progress_; }
  // Ends the current load where it is; no LoadFinished follows.
  void Stop() { loading_ = false; }
  virtual void ClearCache() {}

  void Show();
  void Hide();
  bool IsVisible() const { return visible_; }

  // `done` gets the script's result as text, or an error (JavaScript switched off, or not available),
  // at a later frame.
  void EvaluateJavaScript(std::string script, std::function<void(Result<std::string>)> done);

  // Ends the view: every handle to it reads null from here on.
  void Destroy();

 protected:
  virtual void Evaluate(std::string script, std::function<void(Result<std::string>)> done) = 0;
  // Called when the view becomes visible, and when it stops being so.
  virtual void OnShown() {}
  virtual void OnHidden() {}
  // The registered schemes, lower case.
  const std::vector<std::string>& Schemes() const { return schemes_; }

  // Provider and test side.
  void BeginLoad();
  void SetProgress(float progress);
  void FinishLoad(std::optional<std::string> error);
  // A navigation to `url`: true when a registered scheme matched (SchemeMatched is raised).
  bool InterceptScheme(std::string_view url);
  // False (and logged) when the navigation filter refuses `url`.
  bool MayNavigate(std::string_view url) const;

 private:
  template <class... A>
  friend class WebViewEvent;
  friend class WebViewService;

  WebViewService* owner_ = nullptr;  // the service owns this view, so it outlives it
  ScreenRect frame_;
  std::vector<std::string> schemes_;
  std::function<bool(std::string_view)> allow_;
  bool javaScriptEnabled_ = false;
  bool showWhenLoaded_ = false;
  bool loading_ = false;
  float progress_ = 0;
  bool visible_ = false;
  std::vector<std::function<void()>> unsubscribe_;  // the AddFor handlers of this view
};

// Makes and owns web views.
class WebViewService {
 public:
  virtual ~WebViewService();

  Ref<WebView> Create();
  void Destroy(WebView& view);
  size_t Count() const { return views_.size(); }

 protected:
  virtual std::unique_ptr<WebView> Make() = 0;

 private:
  std::vector<std::unique_ptr<WebView>> views_;
};

template <class... A>
int WebViewEvent<A...>::AddFor(WebView& view, std::function<void(A...)> handler) {
  const int id = event_.Add(
      [self = Ref<WebView>(&view), handler = std::move(handler)](const Ref<WebView>& from, A... args) {
        if (from == self && from) handler(std::move(args)...);
      });
  view.unsubscribe_.push_back([this, id] { Remove(id); });
  return id;
}

}  // namespace engine
