#include "engine/services/browser_web_view.h"

#include <algorithm>
#include <vector>

#include "engine/services/ad_panel.h"
#include "engine/services/desktop_web_view.h"
#include "engine/services/main_thread_dispatcher.h"
#include "engine/services/webkit_library.h"

namespace engine {
namespace {

using services_detail::WebKitApi;

// A landscape page's size when the game set no frame.
constexpr int kDefaultWidth = 960;
constexpr int kDefaultHeight = 540;
// GTK events handled per frame at most, so a busy page cannot hold the game's frame.
constexpr int kEventsPerFrame = 200;

// Only views exist to call it, and a view is made only once the libraries opened.
const WebKitApi& Api() {
  return *services_detail::WebKit();
}

void RunGtkEvents() {
  for (int i = 0; i < kEventsPerFrame && Api().g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

std::vector<BrowserWebView*> liveViews;
std::weak_ptr<int> queuedPump;  // expires when the queued pump ran or its World dropped it

}  // namespace

void BrowserWebView::QueuePump() {
  if (liveViews.empty() || !queuedPump.expired()) return;
  auto token = std::make_shared<int>(0);
  queuedPump = token;
  MainThreadDispatcher::Post("web view browser", [token] {
    queuedPump.reset();
    RunGtkEvents();
    for (BrowserWebView* view : liveViews) view->PlaceWindow();
    QueuePump();
  });
}

// The GTK side of a view. Callbacks reach the view through `self`, which the view clears when it goes, so
// a late answer of the browser process (a script's result, a request) finds nothing and is dropped.
struct BrowserWebView::Native {
  std::shared_ptr<BrowserWebView*> self;
  WebKitWebContext* context = nullptr;
  GtkWidget* window = nullptr;
  WebKitWebView* web = nullptr;
  std::vector<std::string> registeredSchemes;
  std::optional<std::string> loadError;
  bool windowShown = false;

  static BrowserWebView* Live(gpointer data) {
    return **static_cast<std::shared_ptr<BrowserWebView*>*>(data);
  }
  static void FreeSelf(gpointer data) { delete static_cast<std::shared_ptr<BrowserWebView*>*>(data); }
  gpointer NewSelf() const { return new std::shared_ptr<BrowserWebView*>(self); }

  // A request of a registered scheme (an image, a fetch, a frame): the game gets it, the page nothing.
  static void OnSchemeRequest(WebKitURISchemeRequest* request, gpointer data) {
    const WebKitApi& api = Api();
    if (BrowserWebView* view = Live(data))
      view->InterceptScheme(api.webkit_uri_scheme_request_get_uri(request));
    GError* error =
        api.g_error_new_literal(api.g_quark_from_static_string("tapline-web-view"), 1, "handled by the game");
    api.webkit_uri_scheme_request_finish_error(request, error);
    api.g_error_free(error);
  }

  static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer data) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    const WebKitApi& api = Api();
    BrowserWebView* view = Live(data);
    WebKitNavigationAction* action = api.webkit_navigation_policy_decision_get_navigation_action(
        reinterpret_cast<WebKitNavigationPolicyDecision*>(decision));
    const char* uri = api.webkit_uri_request_get_uri(api.webkit_navigation_action_get_request(action));
    // No page opens windows of its own; a navigation of a registered scheme goes to the game instead.
    if (!view || type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION || view->InterceptScheme(uri) ||
        !view->MayNavigate(uri)) {
      api.webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    return FALSE;
  }

  static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    BrowserWebView* view = Live(data);
    if (!view) return;
    if (event == WEBKIT_LOAD_STARTED) {
      view->native_->loadError.reset();
      if (!view->IsLoading()) view->BeginLoad();
    } else if (event == WEBKIT_LOAD_FINISHED && view->IsLoading()) {
      view->FinishLoad(std::exchange(view->native_->loadError, std::nullopt));
    }
  }

  static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer data) {
    if (BrowserWebView* view = Live(data)) view->native_->loadError = error->message;
    return TRUE;  // no error page: the game tells the player itself
  }

  static void OnProgress(GObject* web, GParamSpec*, gpointer data) {
    if (BrowserWebView* view = Live(data))
      view->SetProgress(static_cast<float>(
          Api().webkit_web_view_get_estimated_load_progress(reinterpret_cast<WebKitWebView*>(web))));
  }

  // The window's close is the player's: the view hides, as a phone's close button does.
  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
    if (BrowserWebView* view = Live(data)) view->Hide();
    return TRUE;
  }

  struct Script {
    std::weak_ptr<BrowserWebView*> self;
    std::function<void(Result<std::string>)> done;
  };
  static void OnEvaluated(GObject* web, GAsyncResult* result, gpointer data) {
    const WebKitApi& api = Api();
    std::unique_ptr<Script> script(static_cast<Script*>(data));
    GError* error = nullptr;
    JSCValue* value =
        api.webkit_web_view_evaluate_javascript_finish(reinterpret_cast<WebKitWebView*>(web), result, &error);
    const std::shared_ptr<BrowserWebView*> self = script->self.lock();
    if (self && *self) {
      if (value) {
        char* text = api.jsc_value_to_string(value);
        script->done(std::string(text ? text : ""));
        api.g_free(text);
      } else {
        script->done(Error{error ? error->message : "the script failed"});
      }
    }
    if (value) api.g_object_unref(value);
    if (error) api.g_error_free(error);
  }

  void Connect(gpointer instance, const char* signal, GCallback callback) const {
    Api().g_signal_connect_data(
        instance, signal, callback, NewSelf(), [](gpointer data, GClosure*) { FreeSelf(data); },
        GConnectFlags{});
  }
};

BrowserWebView::BrowserWebView() : native_(std::make_unique<Native>()) {
  const WebKitApi& api = Api();
  Native& n = *native_;
  n.self = std::make_shared<BrowserWebView*>(this);
  // A context per view: what one page registers or stores reaches no other.
  n.context = api.webkit_web_context_new_ephemeral();
  n.web = reinterpret_cast<WebKitWebView*>(api.webkit_web_view_new_with_context(n.context));
  n.window = api.gtk_window_new(GTK_WINDOW_TOPLEVEL);
  api.gtk_container_add(reinterpret_cast<GtkContainer*>(n.window), reinterpret_cast<GtkWidget*>(n.web));
  n.Connect(n.web, "decide-policy", G_CALLBACK(Native::OnDecidePolicy));
  n.Connect(n.web, "load-changed", G_CALLBACK(Native::OnLoadChanged));
  n.Connect(n.web, "load-failed", G_CALLBACK(Native::OnLoadFailed));
  n.Connect(n.web, "notify::estimated-load-progress", G_CALLBACK(Native::OnProgress));
  n.Connect(n.window, "delete-event", G_CALLBACK(Native::OnDelete));
  liveViews.push_back(this);
}

BrowserWebView::~BrowserWebView() {
  const WebKitApi& api = Api();
  *native_->self = nullptr;
  std::erase(liveViews, this);
  api.gtk_widget_destroy(native_->window);
  api.g_object_unref(native_->context);
  // The browser process ends its part while the loop runs; the other views keep it running.
  RunGtkEvents();
}

void BrowserWebView::BeginBrowserLoad() {
  const WebKitApi& api = Api();
  BeginLoad();
  Native& n = *native_;
  api.webkit_settings_set_enable_javascript(api.webkit_web_view_get_settings(n.web), JavaScriptEnabled());
  for (const std::string& scheme : Schemes()) {
    if (std::find(n.registeredSchemes.begin(), n.registeredSchemes.end(), scheme) !=
        n.registeredSchemes.end())
      continue;
    api.webkit_web_context_register_uri_scheme(n.context, scheme.c_str(), Native::OnSchemeRequest,
                                               n.NewSelf(), Native::FreeSelf);
    n.registeredSchemes.push_back(scheme);
  }
  const ScreenRect& frame = Frame();
  const int width = frame.width > 0 ? static_cast<int>(frame.width) : kDefaultWidth;
  const int height = frame.height > 0 ? static_cast<int>(frame.height) : kDefaultHeight;
  GtkWindow* window = reinterpret_cast<GtkWindow*>(n.window);
  api.gtk_window_resize(window, width, height);
  api.gtk_window_move(window, static_cast<int>(frame.x), static_cast<int>(frame.y));
  QueuePump();
}

void BrowserWebView::LoadHtml(std::string html) {
  BeginBrowserLoad();
  Api().webkit_web_view_load_html(native_->web, html.c_str(), "about:blank");
}

void BrowserWebView::LoadUrl(std::string url) {
  if (InterceptScheme(url) || !MayNavigate(url)) return;
  BeginBrowserLoad();
  Api().webkit_web_view_load_uri(native_->web, url.c_str());
}

void BrowserWebView::Evaluate(std::string script, std::function<void(Result<std::string>)> done) {
  QueuePump();
  Api().webkit_web_view_evaluate_javascript(native_->web, script.c_str(), -1, nullptr, nullptr, nullptr,
                                            Native::OnEvaluated,
                                            new Native::Script{native_->self, std::move(done)});
}

void BrowserWebView::PlaceWindow() {
  // The desktop's ads draw their full-screen ad in the game's window, which the page's own would cover,
  // so the page steps aside while one shows, as a phone's ad covers its page.
  const bool shown = IsVisible() && !AdPanel::State().visible;
  if (shown == native_->windowShown) return;
  native_->windowShown = shown;
  if (shown)
    Api().gtk_widget_show_all(native_->window);
  else
    Api().gtk_widget_hide(native_->window);
}

void BrowserWebView::OnShown() {
  PlaceWindow();
  QueuePump();
}

void BrowserWebView::OnHidden() {
  PlaceWindow();
}

bool BrowserWebViewService::Available() {
  static const bool opened = services_detail::WebKit() && Api().gtk_init_check(nullptr, nullptr);
  return opened;
}

std::unique_ptr<WebView> BrowserWebViewService::Make() {
  if (Available()) return std::make_unique<BrowserWebView>();
  // No browser (no display, or a library missing, logged once): the desktop's stand-in.
  return std::make_unique<DesktopWebView>();
}

}  // namespace engine
