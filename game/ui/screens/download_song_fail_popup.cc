// The download-failed popup of SceneController.
#include <functional>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/application.h"
#include "engine/services/services.h"
#include "game/core/analytics_hub.h"
#include "game/core/game_config.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/toasts/toast_manager.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {
namespace {

// A link that does not open is only logged; nothing is returned to the button that asked for it.
void OpenLink(const std::string& url) {
  if (engine::Status opened = engine::Services::Urls().Open(url); !opened)
    engine::Log::Warning("Link not opened: " + opened.ErrorMessage());
}

constexpr const char* kDownloadFailed =
    "Download song fail, please turn on internet connection or use VPN to download again!\n\n"
    "Contact us via discord to request song and feature!";
// A song of the build needs no download: what failed is its data inside the game.
constexpr const char* kBuiltInDamaged =
    "The data of this song is damaged and it cannot be played. Please reinstall the game!\n\n"
    "Contact us via discord if it happens again!";

// Tells the player about the failure and decides where to go next. With a popup, the next step
// waits for the OK button; without one, a toast is shown and the step follows at once. That step
// is afterOk, or the home scene when afterOk is empty.
void ShowSongFailure(const std::string& songId, const std::string& text, std::function<void()> afterOk = {}) {
  TextTranslator* translator = TextTranslator::Instance();
  if (CommonPopup* popup = CommonPopup::ins()) {
    std::string head = "<color=#f54900>gId: " + engine::Application::ProductName() + "\nsId: " + songId;
    // The country line is added only when a code is stored, so the head has two or three lines.
    if (const std::string country = PlayerDataStore::GetCountryCode(); !country.empty())
      head += "\ncId: " + country;
    head += "</color>\n\n";
    // The head with the ids is joined on after the translation, so the lookup sees only the fixed
    // English text.
    const std::string message = head + translator->GetCurrentLanguageTextByContentDefault(text);
    popup->ShowWithIcon(
        "", message, popup->iconGame.Get(), translator->GetCurrentLanguageText("text_3014", "OK"),
        [afterOk] {
          // The popup is looked up again at the press, as the one that was shown may be gone by
          // then.
          if (CommonPopup* shown = CommonPopup::ins()) shown->Hide();
          if (afterOk)
            afterOk();
          else
            engine::SceneManager::LoadScene(SceneController::SCENE_HOME);
        },
        translator->GetCurrentLanguageText("text_3015", "Contact Us"),
        [] { OpenLink(GameConfig::DISCORD_URL); },
        translator->GetCurrentLanguageTextByContentDefault("Use VPN"),
        [] { OpenLink(GameConfig::GUIDE_USE_VPN_URL); }, false);
  } else {
    if (engine::Status shown = ToastManager::Instance()->showToast(
            translator->GetCurrentLanguageText("text_3006", "Download failed"), 0, nullptr);
        !shown)
      engine::Log::Warning("Download-failed toast not shown: " + shown.ErrorMessage());
    // A toast has no button to wait for, so the continuation runs right here, even if the toast
    // could not be shown.
    if (afterOk)
      afterOk();
    else
      engine::SceneManager::LoadScene(SceneController::SCENE_HOME);
  }
  AnalyticsHub::Instance().GameEvents().LogDesignEvent("DownloadSongFail:" + songId, 1);
}

}  // namespace

// The song's build flag selects the text: a bundled song is reported as damaged with advice to
// reinstall, any other as a failed download.
void SceneController::DownloadSongFailPopup(const Song& song, std::function<void()> afterOk) {
  ShowSongFailure(song.id, song.isIncludeInBuild ? kBuiltInDamaged : kDownloadFailed, std::move(afterOk));
}

// With only an id there is no build flag to ask, so the download text is used, and OK leads home.
void SceneController::DownloadSongFailPopup(const std::string& songId) {
  ShowSongFailure(songId, kDownloadFailed);
}

void SceneController::ReportStageNotFound(const Song& song) {
  engine::Log::Error("The stage of " + song.id + " (week " + song.weekId + ") cannot be had" +
                     (song.isIncludeInBuild ? ": the build holds none for it" : ""));
  // Without a popup this goes straight home and skips the toast that ShowSongFailure would use.
  if (!CommonPopup::ins()) {
    GoToHome();
  } else {
    // The loading screen is ended before the popup appears. No afterOk is passed, so OK leads to
    // the home scene.
    SceneLoading::EndIfShowing();
    DownloadSongFailPopup(song);
  }
  AnalyticsHub::Instance().GameEvents().LogDesignEvent("DownloadSongFail:" + song.id, 1);
}

}  // namespace tapline
