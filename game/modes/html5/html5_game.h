#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/result.h"
#include "engine/core/routine.h"
#include "engine/resources/text_asset.h"
#include "engine/services/web_view.h"
#include "game/catalogue/html5_game_data.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {

// The web mini-game host of "GameMusicLoopHtml": brings the game's page onto the device (copied once out
// of the package, or downloaded with its progress on the loading overlay), shows it full screen in a web
// view, counts the taps the page reports through "quarvel://tap" and offers an interstitial every
// GameConfig::NUM_LOOP_CHARACTER_SHOW_ADS of them; closing the view goes back to the mode select in
// portrait. The page is sandboxed: it gets no base address, no bridge but the tap, and may navigate
// nowhere; only the host's own view is heard. On a view that cannot show HTML text (the desktop) a
// downloaded game's https address opens in the browser through the UrlOpener's allow-list instead, and a
// package game is refused with a toast.
class Html5Game : public SceneController {
 public:
  static constexpr std::string_view kBridgeScheme = "quarvel";
  static constexpr std::string_view kTapAction = "tap";
  static constexpr std::string_view kStopScript = "vm.runtime.stopAll()";
  static constexpr float kStartScriptDelay = 1.0f;
  static constexpr float kPortraitTimeout = 1.0f;

  // A bridge address taken apart: the action is the text after "quarvel://" up to '/', '?' or '#', as
  // written (actions compare case-sensitively); the query keeps its '?'.
  struct BridgeCall {
    std::string action;
    std::string query;
  };
  // None for an address of another scheme.
  static std::optional<BridgeCall> ParseBridgeUrl(std::string_view url);
  // The page file as UTF-8 text; empty (logged) when fewer bytes than its length were read; an error for
  // a file that is missing or does not open.
  static engine::Result<std::string> ReadPageFile(const std::string& path);

  engine::Ref<engine::WebView> webView;
  Html5GameData html5GameData;
  engine::Ref<engine::TextAsset> jsStartGame;
  int tapCount = 0;

  static void Describe(engine::TypeBuilder<Html5Game>& type);

  void Start() override;
  // The view's events are heard from enable to disable.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Offers an interstitial, then goes back to the mode select in portrait.
  void OnGoToHome();
  // One tap of the page; the configured count offers an interstitial and starts the count again.
  void OnTapScreen();
  void OnClickButton();
  // The scene's Back (and the back key): hides a shown view, which takes the close path; with no view
  // shown, straight home.
  void OnBack();

  bool IsLeaving() const { return leaving_; }

 private:
  static void HideBanner();
  void ListenTo(engine::WebView& view);
  void StopListening();
  engine::Routine LoadGameRoutine();
  engine::Routine ShowInBrowser();
  engine::Routine RunJavaScriptAfter(std::string script, float delay);
  engine::Routine ReturnToModeSelectRoutine();
  void OnWebViewShown();
  void OnWebViewHidden();
  void OnWebViewLoadFinished(const std::optional<std::string>& error);
  void OnUrlSchemeMatched(const std::string& url);
  void OnHomeAdResult(bool shown);
  void DestroyWebView();
  // Only the game's own https address, the blank page the view ends on, and the bridge (taken before).
  bool MayNavigate(std::string_view url) const;

  bool playing_ = false;  // the view is shown with the game's page: the bridge is heard
  bool leaving_ = false;
  bool returning_ = false;
  std::string browserUrl_;  // the https address the desktop's view opens; empty for a page shown here
  int listeners_[5] = {-1, -1, -1, -1, -1};
};

}  // namespace tapline
