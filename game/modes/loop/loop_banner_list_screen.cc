/*
 * Loads the list of web games, builds one banner cell per record and, when a banner is tapped,
 * prepares its game and changes to the scene that hosts it. Start sets off the list routine and an
 * interstitial offer without waiting for either. LoadBannerList gets the text, ReadList parses it,
 * and SetData rebuilds the cells and starts the routine that loads their pictures one by one. A
 * tap comes in through OnClickBanner and runs OpenBannerGame, which downloads while the ad may be
 * showing and changes scene once the download has ended and the ad has closed, been refused or run
 * out of time.
 */
#include "game/modes/loop/loop_banner_list_screen.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/instantiate.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "engine/data/json_value.h"
#include "engine/data/record_json.h"
#include "engine/io/files.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/level_controller.h"
#include "game/core/analytics_hub.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/core/game_object_extensions.h"
#include "game/core/mode_sub_screen.h"
#include "game/modes/html5/loop_game_banner.h"
#include "game/net/application_client.h"
#include "game/net/file_downloader_client.h"
#include "game/net/http_response.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {

namespace {

// Counted from the moment the ad is offered, so time spent downloading uses it up as well.
constexpr double kAdWaitSeconds = 10;

// Steps a download to its end, passing its steps on; `last` keeps its last value and `onProgress` hears
// each progress record.
engine::Routine Follow(engine::Routine download, std::shared_ptr<engine::YieldValue> last,
                       std::function<void(float)> onProgress) {
  while (download.MoveNext()) {
    const engine::RoutineItem& item = download.Current();
    // Steps without a value are passed over, so a trailing plain wait cannot wipe the response
    // kept for the caller.
    if (item.Value().HasValue()) *last = item.Value();
    if (const auto* step = item.Value().As<DownloadProgress>(); step && onProgress)
      onProgress(step->progress);
    co_yield engine::Wait::Same(item);
  }
}

}  // namespace

void LoopBannerListScreen::Describe(engine::TypeBuilder<LoopBannerListScreen>& type) {
  type.Inherit<SceneController>()
      .Field("loopGameBannerPrefab", &LoopBannerListScreen::loopGameBannerPrefab)
      .Field("loopGameBannerParent", &LoopBannerListScreen::loopGameBannerParent)
      .Field("html5GameJson", &LoopBannerListScreen::html5GameJson)
      .Field("emptyMessage", &LoopBannerListScreen::emptyMessage);
}

void LoopBannerListScreen::Start() {
  SceneController::Start();
  // The overlay of the load that led here ends with the screen's start, as on every menu screen.
  SceneLoading::EndIfShowing();
  StartCoroutine(LoadAndTell());
  OfferInterstitial(nullptr, nullptr);
}

engine::Routine LoopBannerListScreen::LoadAndTell() {
  co_yield LoadBannerList();
  // Counts cells rather than records, and runs after every way LoadBannerList can end, so a failed
  // first load shows the message as well.
  SetShown(emptyMessage, listLoopGameBanner.empty());
}

void LoopBannerListScreen::OfferInterstitial(std::function<void(bool)> onResult,
                                             std::function<void()> onClosed) {
  // With no ad handler set, the offer is answered at once with false and onClosed is not called.
  if (showAdsAndLoading)
    showAdsAndLoading(true, std::move(onResult), std::move(onClosed));
  else if (onResult)
    onResult(false);
}

// All or nothing: one record that does not read rejects the entire list, while an empty array is a
// valid list of no games.
engine::Result<std::vector<Html5GameData>> LoopBannerListScreen::ReadList(const std::string& text) {
  engine::Result<nlohmann::json> root = engine::ParseJson(text);
  if (!root) return engine::Error{root.ErrorMessage()};
  if (!root.Value().is_array()) return engine::Error{"the web game list is not a JSON array"};
  std::vector<Html5GameData> list;
  for (const nlohmann::json& element : root.Value()) {
    engine::Result<Html5GameData> read = engine::FromJson<Html5GameData>(element);
    if (!read) return engine::Error{"a web game record does not read: " + read.ErrorMessage()};
    list.push_back(std::move(read).Value());
  }
  return list;
}

engine::Routine LoopBannerListScreen::LoadBannerList() {
  const engine::TextAsset* asset = html5GameJson.Get();
  if (GameConfig::HTML5_GAME_URL.empty() && !asset) co_return;
  std::string text;
  listHtml5GameData.clear();
  if (asset) {
    text = asset->Text();
  } else {
    ApplicationClient& client = *ApplicationClient::Instance();
    const std::string url = GameConfig::HTML5_GAME_URL;
    // The download is held here while it runs: made inside the call that steps it, the routine would lose
    // its arguments.
    engine::Routine download = client.AssetClient().Download(
        url, client.FileDownloaderClient().GetLocalPath(url), GameConfig::NUM_HOUR_EXPIRE_SONGDATA, true, {},
        false, DownloadVerification{});
    auto last = std::make_shared<engine::YieldValue>();
    co_yield Follow(std::move(download), last, nullptr);
    if (const auto* response = last->As<HttpResponse>()) text = response->text;
  }
  // An empty text ends here without SetData, so cells already on screen stay; the text "[]" does
  // reach SetData and removes them.
  if (text.empty()) co_return;
  engine::Result<std::vector<Html5GameData>> read = ReadList(text);
  if (!read) {
    // The banners shown stay as they are.
    DebugLogger::LogError("Web game list: " + read.ErrorMessage());
    co_return;
  }
  listHtml5GameData = std::move(read).Value();
  if (!asset)
    for (Html5GameData& game : listHtml5GameData) game.TakeServedAddresses(GameConfig::HTML5_GAME_URL);
  SetData(listHtml5GameData);
}

void LoopBannerListScreen::SetData(const std::vector<Html5GameData>& list) {
  StopCoroutine(bannerImages_);
  // Empties the parent completely, including children that were not made by this method.
  if (engine::Transform* parent = loopGameBannerParent.Get())
    for (int i = 0; i < parent->ChildCount(); ++i) engine::Destroy(parent->GetChild(i)->GetGameObject());
  listLoopGameBanner.clear();
  const LoopGameBanner* prefab = loopGameBannerPrefab.Get();
  if (!prefab) return;
  for (const Html5GameData& data : list) {
    LoopGameBanner* cell = engine::Instantiate(prefab, loopGameBannerParent.Get(), false);
    // A copy of an inactive template starts inactive too, so each cell is switched on.
    cell->GetGameObject()->SetActive(true);
    cell->SetData(data);
    cell->loopBannerListScreen = this;
    listLoopGameBanner.emplace_back(cell);
  }
  bannerImages_ = StartCoroutine(LoadBannerImages());
}

engine::Routine LoopBannerListScreen::LoadBannerImages() {
  co_yield engine::Wait::FixedStep();
  // One picture at a time, top to bottom; the list may lose cells meanwhile.
  for (size_t i = 0; i < listLoopGameBanner.size(); ++i) {
    LoopGameBanner* cell = listLoopGameBanner[i].Get();
    if (!cell) continue;
    DebugLogger::Log("Load banner image from url: " + cell->html5GameData.bannerUrl);
    co_yield cell->LoadImageFromUrl();
  }
}

void LoopBannerListScreen::OnClickBanner(const Html5GameData& data) {
  StartCoroutine(OpenBannerGame(data));
  AnalyticsHub::Instance().GameEvents().LogDesignEvent("Wumbix_Start:" + data.bannerText, 1);
}

// Takes the record by value because the routine lives on across waits, when the caller's reference
// may be gone.
engine::Routine LoopBannerListScreen::OpenBannerGame(Html5GameData data) {
  // Shared with the ad callbacks, which may run after this routine has ended, for example past the
  // time limit.
  auto closed = std::make_shared<bool>(false);
  const double start = engine::Time::RealtimeSinceStartup();
  if (LevelController* level = LevelController::ins.Get()) level->html5GameData = data;
  OfferInterstitial(
      [closed](bool shown) {
        // A refused ad counts as closed; a shown one holds the wait until its closed callback or
        // the time limit.
        if (!shown) *closed = true;
      },
      [closed] { *closed = true; });
  if (!data.isStreamming) {
    SceneLoading* loading = SceneLoading::Instance();
    if (loading) loading->StartLoading();
    ApplicationClient& client = *ApplicationClient::Instance();
    const std::string path = client.FileDownloaderClient().GetLocalPath(data.fileUrl);
    // Looked up anew after each wait, as the overlay can be destroyed while the download runs.
    const engine::Ref<SceneLoading> overlay(loading);
    auto last = std::make_shared<engine::YieldValue>();
    if (!path.empty()) {
      engine::Routine download =
          client.AssetClient().Download(data.fileUrl, path, GameConfig::NUM_HOUR_EXPIRE_DOWNLOAD_DATA, false,
                                        {}, false, DownloadVerification{});
      co_yield Follow(std::move(download), last, [overlay](float progress) {
        if (SceneLoading* shown = overlay.Get()) {
          char text[96];
          // The fraction is cut, not rounded: 0.429 shows as 42%.
          std::snprintf(
              text, sizeof(text), "%s...%d%%",
              TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault("Downloading map").c_str(),
              static_cast<int>(progress * 100));
          shown->ShowCustomLoadingText(text);
        }
      });
    }
    // A path the guard refuses has no file either.
    if (path.empty() || !engine::Files::Exists(path)) {
      // The file on disk decides, not the download's last value, which goes unread here. Only this
      // game's opening is given up: the list screen stays and no scene is loaded.
      DownloadSongFailPopup(data.bannerId);
      if (SceneLoading* shown = overlay.Get()) shown->EndLoading();
      co_return;
    }
  }
  // A download of 4 seconds leaves the ad up to about 6 more; one of 12 seconds leaves none, so
  // the loop ends at its first test.
  while (!*closed && engine::Time::RealtimeSinceStartup() - start <= kAdWaitSeconds)
    co_yield engine::Wait::NextFrame();
  engine::PlayerPrefs::SetString(SCENE_MODE_SELECT() + kSubSceneKeySuffix,
                                 engine::EnumToName(ModeSubScreen::FreePlayHtml5));
  if (LevelController* level = LevelController::ins.Get()) level->gameMode = GameMode::FreePlayHtml5;
  // The host goes back to the mode select, which then opens its Web Games entry.
  LoadScene(SCENE_GAME_HTML5);
}

}  // namespace tapline
