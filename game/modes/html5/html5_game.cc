/*
 * Runs one web game from scene start to the return to the mode select. Start creates the view,
 * listens to its events and picks one of two routines: load the page's text into the view, or open
 * its address in a browser. Showing the view opens the bridge for taps; hiding it stops the page,
 * destroys the view and heads home through an ad offer. Three flags order this: playing_ lets taps
 * in, leaving_ lets the exit run once, and returning_ lets one scene change start. Routines and
 * callbacks look the host or view up again after each wait, since either may be gone by then.
 */
#include "game/modes/html5/html5_game.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/io/files.h"
#include "engine/net/url.h"
#include "engine/platform/screen.h"
#include "engine/services/services.h"
#include "engine/text/text_case.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/core/local_file_urls.h"
#include "game/gameplay/hud/fps_counter.h"
#include "game/net/application_client.h"
#include "game/net/file_downloader_client.h"
#include "game/net/http_response.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/popups/loading/scene_loading_icon.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {
namespace {

std::string UsedMemory() {
  return " used mem: " + std::to_string(FpsCounter::UseMem);
}

std::string Translated(const std::string& text) {
  TextTranslator* translator = TextTranslator::Instance();
  return translator ? translator->GetCurrentLanguageTextByContentDefault(text) : text;
}

void ShowOverlayText(const std::string& text) {
  if (SceneLoading* loading = SceneLoading::Existing()) loading->ShowCustomLoadingText(text);
}

void LogScriptOutcome(const engine::Result<std::string>& result) {
  if (result)
    DebugLogger::Log("Javascript was executed successfully. Result: " + result.Value());
  else
    DebugLogger::Log("Could not run javascript. Error: " + result.ErrorMessage());
}

}  // namespace

void Html5Game::Describe(engine::TypeBuilder<Html5Game>& type) {
  type.Inherit<SceneController>()
      .Field("html5GameData", &Html5Game::html5GameData)
      .Field("jsStartGame", &Html5Game::jsStartGame)
      .Operation("OnGoToHome", &Html5Game::OnGoToHome)
      .Operation("OnTapScreen", &Html5Game::OnTapScreen)
      .Operation("OnClickButton", &Html5Game::OnClickButton)
      .Operation("OnBack", &Html5Game::OnBack);
}

std::optional<Html5Game::BridgeCall> Html5Game::ParseBridgeUrl(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos ||
      engine::TextCase::ToLowerAscii(url.substr(0, colon)) != kBridgeScheme)
    return std::nullopt;
  std::string_view rest = url.substr(colon + 1);
  if (rest.starts_with("//")) rest.remove_prefix(2);
  BridgeCall call;
  // With none of these characters present, the result is npos and the action takes the whole rest.
  const size_t end = rest.find_first_of("/?#");
  call.action = std::string(rest.substr(0, end));
  if (const size_t question = rest.find('?'); question != std::string_view::npos) {
    const std::string_view query = rest.substr(question);
    call.query = std::string(query.substr(0, query.find('#')));
  }
  return call;
}

// The length is taken first and the text sized to it, so a short read can be told from a complete
// one. A caller has to check for both an error and an empty text.
engine::Result<std::string> Html5Game::ReadPageFile(const std::string& path) {
  std::error_code error;
  const auto length = std::filesystem::file_size(path, error);
  if (error) return engine::Error{"cannot read " + path + ": " + error.message()};
  std::ifstream file(path, std::ios::binary);
  if (!file) return engine::Error{"cannot open " + path};
  std::string text(static_cast<size_t>(length), '\0');
  size_t read = 0;
  // Reading goes on until the buffer is full. A read that hits the end early leaves the stream
  // failed, so the next one gets 0 bytes and ends the loop instead of spinning.
  while (read < text.size()) {
    file.read(text.data() + read, static_cast<std::streamsize>(text.size() - read));
    const std::streamsize got = file.gcount();
    if (got <= 0) break;
    read += static_cast<size_t>(got);
  }
  if (read != text.size()) {
    engine::Log::Error("Reading the page file did not complete: " + path);
    return std::string();
  }
  return text;
}

void Html5Game::Start() {
  SceneController::Start();
  // Without a record in the level controller, the one already set on the component is used.
  if (const LevelController* level = LevelController::ins.Get(); level && level->html5GameData)
    html5GameData = *level->html5GameData;
  if (SceneLoadingIcon* icon = SceneLoadingIcon::Instance()) icon->EndLoading();
  if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
  HideBanner();
  webView = engine::Services::WebViews().Create();
  engine::WebView& view = *webView;
  view.SetFullScreenFrame();
  // The filter holds a reference it checks on each call, not a bare pointer, and refuses every
  // address once the host is gone.
  view.SetNavigationFilter([self = engine::Ref<Html5Game>(this)](std::string_view url) {
    const Html5Game* host = self.Get();
    return host && host->MayNavigate(url);
  });
  // OnEnable can only listen when a view exists, so the view made here is hooked up now, before a
  // routine can cause its first event.
  ListenTo(view);
  StartCoroutine(view.ShowsHtmlText() ? LoadGameRoutine() : ShowInBrowser());
}

void Html5Game::OnEnable() {
  if (engine::WebView* view = webView.Get()) ListenTo(*view);
}

void Html5Game::OnDisable() {
  StopListening();
}

void Html5Game::OnDestroy() {
  // A scene left another way takes its view along.
  if (webView) DestroyWebView();
}

// Registers one handler per event, in the slots StopListening empties in the same order. Clearing
// them first keeps a second call, such as Start followed by a later enable, from handling an event
// twice.
void Html5Game::ListenTo(engine::WebView& view) {
  StopListening();
  const engine::Ref<Html5Game> self(this);
  listeners_[0] = engine::WebView::Shown().AddFor(view, [self] {
    if (Html5Game* host = self.Get()) host->OnWebViewShown();
  });
  listeners_[1] = engine::WebView::Hidden().AddFor(view, [self] {
    if (Html5Game* host = self.Get()) host->OnWebViewHidden();
  });
  listeners_[2] = engine::WebView::LoadStarted().AddFor(view, [] { DebugLogger::Log("WebView Load Start"); });
  listeners_[3] = engine::WebView::LoadFinished().AddFor(view, [self](std::optional<std::string> error) {
    if (Html5Game* host = self.Get()) host->OnWebViewLoadFinished(error);
  });
  listeners_[4] = engine::WebView::SchemeMatched().AddFor(view, [self](std::string url) {
    if (Html5Game* host = self.Get()) host->OnUrlSchemeMatched(url);
  });
}

void Html5Game::StopListening() {
  engine::WebView::Shown().Remove(listeners_[0]);
  engine::WebView::Hidden().Remove(listeners_[1]);
  engine::WebView::LoadStarted().Remove(listeners_[2]);
  engine::WebView::LoadFinished().Remove(listeners_[3]);
  engine::WebView::SchemeMatched().Remove(listeners_[4]);
  for (int& id : listeners_) id = -1;
}

// The match is exact, so a redirect or a link to another page of the same site is refused. For a
// page loaded as text browserUrl_ is empty and only the blank page passes.
bool Html5Game::MayNavigate(std::string_view url) const {
  if (url == "about:blank") return true;
  return !browserUrl_.empty() && url == browserUrl_;
}

// Fetches the page file, reads it, loads it into the view and swaps the overlay for the view. Each
// early exit leaves the view unshown.
engine::Routine Html5Game::LoadGameRoutine() {
  const std::string path = html5GameData.LocalFilePath();
  DebugLogger::Log("Html5Game Download file to: " + path + UsedMemory());
  // The overlay of the scene change is up when a menu led here; a scene opened straight puts it up too.
  if (SceneLoading* loading = SceneLoading::Instance(); loading && !loading->IsShowing())
    loading->StartLoading();
  ApplicationClient* client = ApplicationClient::Instance();
  if (path.empty() || !client) {
    // The guard refused the address: nothing may be written or read for it.
    DebugLogger::LogError("Html5Game: the game's address has no local file: " +
                          engine::Url::ForLog(html5GameData.fileUrl));
    co_return;
  }
  if (html5GameData.isStreamming) {
    const std::string packageUrl = LocalFileUrls::PackageAssetUrl(html5GameData.fileUrl);
    engine::Routine copy = client->FileDownloaderClient().CopyFromPackage(packageUrl, path);
    co_yield std::move(copy);
    DebugLogger::Log("Html5Game Load from streaming asset : " + packageUrl);
  } else {
    engine::Routine download = client->AssetClient().Download(
        html5GameData.fileUrl, path, GameConfig::NUM_HOUR_EXPIRE_DOWNLOAD_DATA, false, {}, false);
    const std::string label = Translated("Downloading map");
    // The download is stepped by hand rather than yielded whole, so that its progress items can be
    // read on the way; each item is then passed on as this routine's own wait.
    while (download.MoveNext()) {
      const engine::RoutineItem& item = download.Current();
      if (const auto* step = item.Value().As<DownloadProgress>()) {
        char text[128];
        // The percentage is cut, not rounded: a progress of 0.456 shows as 45%. A label too long
        // for the buffer is truncated.
        std::snprintf(text, sizeof(text), "%s...%d%%", label.c_str(), static_cast<int>(step->progress * 100));
        ShowOverlayText(text);
      }
      co_yield engine::Wait::Same(item);
    }
  }
  DebugLogger::Log("Html5Game Download file done: " + path + UsedMemory());
  DebugLogger::Log("Html5Game Load URL: " + path);
  // Neither branch above hands back an outcome, so the file's presence decides whether to go on.
  if (!engine::Files::Exists(path)) {
    // The overlay stays up and offers its cancel button after its stall time.
    DebugLogger::LogError("File not found: " + path);
    co_return;
  }
  engine::Result<std::string> page = ReadPageFile(path);
  if (!page) {
    DebugLogger::LogError("File not found: " + page.ErrorMessage());
    co_return;
  }
  engine::WebView* view = webView.Get();
  if (!view) co_return;
  // A browser runs a page's scripts as the page loads: they are switched on before it.
  view->SetJavaScriptEnabled(true);
  if (page.Value().empty())
    engine::Log::Warning("The page is empty or could not be read: " + path);
  else
    view->LoadHtml(std::move(page).Value());
  const std::string loadingLabel = Translated("Loading webview");
  // The view is fetched anew on each pass because leaving the scene during the wait destroys it;
  // the loop then ends and the check below stops the routine.
  while ((view = webView.Get()) && view->IsLoading()) {
    ShowOverlayText(loadingLabel + " " + std::to_string(static_cast<int>(view->Progress() * 100)) + "%");
    co_yield engine::Wait::FixedStep();
  }
  DebugLogger::Log("Html5Game Load URL done: " + path + UsedMemory());
  if (!(view = webView.Get())) co_return;
  view->SetShowWhenLoaded(true);
  // The overlay goes before the view appears.
  if (SceneLoading* loading = SceneLoading::Existing()) loading->EndLoading();
  view->Show();
}

engine::Routine Html5Game::ShowInBrowser() {
  co_yield engine::Wait::NextFrame();
  // A package game gets an error in place of a check, so both refusals share the path below and
  // differ only in their toast.
  engine::Result<std::string> checked = html5GameData.isStreamming
                                            ? engine::Result<std::string>(engine::Error{"a package game"})
                                            : engine::Services::Urls().Check(html5GameData.fileUrl);
  if (SceneLoading* loading = SceneLoading::Existing()) loading->EndLoading();
  if (!checked) {
    // The stand-in without a browser (no display) has nowhere to show a page of the package.
    engine::Log::Warning("Html5Game: the desktop does not open this game: " + checked.ErrorMessage());
    TranslatedToast::Show(html5GameData.isStreamming ? "Built-in web games play on phones only"
                                                     : "This web game cannot be opened here");
    // Marks the exit as taken, so a Back press during the return does nothing. This path skips the
    // ad offer.
    leaving_ = true;
    DestroyWebView();
    StartCoroutine(ReturnToModeSelectRoutine());
    co_return;
  }
  // Must be set before LoadUrl: the navigation filter compares against it and would refuse the
  // address otherwise.
  browserUrl_ = html5GameData.fileUrl;
  engine::WebView* view = webView.Get();
  if (!view) co_return;
  view->LoadUrl(browserUrl_);
  view->Show();
}

// The script is taken by value because the routine outlives its caller's string while it waits. A
// view destroyed within the delay means nothing is run.
engine::Routine Html5Game::RunJavaScriptAfter(std::string script, float delay) {
  co_yield engine::Wait::Seconds(delay);
  if (engine::WebView* view = webView.Get()) view->EvaluateJavaScript(std::move(script), LogScriptOutcome);
}

void Html5Game::OnWebViewShown() {
  DebugLogger::Log("WebView Show" + UsedMemory());
  engine::WebView* view = webView.Get();
  // A shown event that arrives after the exit has begun must not open the bridge again.
  if (!view || leaving_) return;
  view->AddUrlScheme(kBridgeScheme);
  playing_ = true;
}

void Html5Game::OnWebViewLoadFinished(const std::optional<std::string>& error) {
  if (error) {
    DebugLogger::Log("Webview failed to load requested content. Error: " + *error);
    return;
  }
  DebugLogger::Log("Webview finished loading requested content successfully.");
  // Without a script asset an empty script is still run after the delay.
  const engine::TextAsset* script = jsStartGame.Get();
  StartCoroutine(RunJavaScriptAfter(script ? script->Text() : std::string(), kStartScriptDelay));
}

void Html5Game::OnUrlSchemeMatched(const std::string& url) {
  if (!playing_) return;
  DebugLogger::Log("Found a url scheme match : " + engine::Url::ForLog(url));
  const std::optional<BridgeCall> call = ParseBridgeUrl(url);
  if (!call) return;
  DebugLogger::Log("Query: " + call->query);
  DebugLogger::Log("Action: " + call->action);
  // Other actions are logged and otherwise ignored.
  if (call->action == kTapAction) OnTapScreen();
}

void Html5Game::OnTapScreen() {
  DebugLogger::Log("OnTapScreen " + std::to_string(tapCount));
  ++tapCount;
  // With a limit of 3, taps one and two return here; the third sets the count back to 0 and offers
  // the ad. The count restarts even when no ad hook is set.
  if (tapCount < GameConfig::NUM_LOOP_CHARACTER_SHOW_ADS) return;
  tapCount = 0;
  // The ad's close brings the bottom banner back; the page keeps the whole screen.
  if (showAdsAndLoading) showAdsAndLoading(true, nullptr, [] { HideBanner(); });
}

void Html5Game::HideBanner() {
  if (AdsManager* ads = AdsManager::Instance()) ads->hideBannerView(true);
}

void Html5Game::OnClickButton() {
  DebugLogger::Log("OnClickButton");
}

// Hiding a visible view leaves the rest to OnWebViewHidden. leaving_ must stay false on that path,
// since that handler returns at once when it is set and the scene would never go home.
void Html5Game::OnBack() {
  if (engine::WebView* view = webView.Get(); view && view->IsVisible()) {
    view->Hide();
    return;
  }
  if (leaving_) return;
  leaving_ = true;
  if (webView) DestroyWebView();
  OnGoToHome();
}

void Html5Game::OnWebViewHidden() {
  DebugLogger::Log("WebView Hide" + UsedMemory());
  if (leaving_) return;
  leaving_ = true;
  playing_ = false;
  // The stop script needs a live view, so it is sent before the view is destroyed.
  if (engine::WebView* view = webView.Get())
    view->EvaluateJavaScript(std::string(kStopScript), LogScriptOutcome);
  DestroyWebView();
  OnGoToHome();
}

// Closes the bridge, unhooks the events and empties the view before destroying it. Clearing
// webView is what tells the waiting routines to end.
void Html5Game::DestroyWebView() {
  playing_ = false;
  // Listening ends first; otherwise the blank page loaded below would report a finished load and
  // schedule the start script again.
  StopListening();
  if (engine::WebView* view = webView.Get()) {
    view->Stop();
    view->LoadUrl("about:blank");
    view->ClearCache();
    view->Destroy();
  }
  webView = nullptr;
  DebugLogger::Log("Destroy WebView" + UsedMemory());
}

// Without an ad hook the return starts at once. Otherwise it starts when the hook reports that no
// ad was shown, or through the second callback.
void Html5Game::OnGoToHome() {
  const engine::Ref<Html5Game> self(this);
  auto back = [self] {
    if (Html5Game* host = self.Get()) host->OnHomeAdResult(false);
  };
  if (!showAdsAndLoading) {
    OnHomeAdResult(false);
    return;
  }
  showAdsAndLoading(
      true,
      [self](bool shown) {
        if (Html5Game* host = self.Get()) host->OnHomeAdResult(shown);
      },
      back);
}

void Html5Game::OnHomeAdResult(bool shown) {
  // An ad that was shown keeps the scene until the other callback reports false. When both report
  // false, returning_ lets only the first start the routine.
  if (shown || returning_) return;
  returning_ = true;
  StartCoroutine(ReturnToModeSelectRoutine());
}

engine::Routine Html5Game::ReturnToModeSelectRoutine() {
  // Set here too because ShowInBrowser starts this routine directly, without passing
  // OnHomeAdResult.
  returning_ = true;
  co_yield engine::Wait::EndOfFrame();
  engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
  double elapsed = 0;
  // Both the reported orientation and the actual size must be portrait before the next scene
  // loads. A window that stays wider than tall never meets this, so the timeout ends the wait:
  // with frames of 0.25 seconds, after the fourth.
  while (!(engine::Screen::Orientation() == engine::ScreenOrientation::Portrait &&
           engine::Screen::Height() >= engine::Screen::Width())) {
    co_yield engine::Wait::NextFrame();
    elapsed += engine::Time::DeltaTime();
    if (elapsed >= kPortraitTimeout) {
      DebugLogger::LogWarning("Orientation change timeout - proceeding anyway");
      break;
    }
  }
  co_yield engine::Wait::EndOfFrame();
  engine::SceneManager::LoadScene(SCENE_MODE_SELECT());
}

}  // namespace tapline
