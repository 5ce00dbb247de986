/*
 * Fills the game's own banners from a list fetched over the network, and counts clicks on them.
 * Update drives two steps: one starts the fetch when the settings allow it, the other waits for
 * the shared list, picks the record for this banner's placement and applies it. Pictures load at
 * once if the object is active, otherwise when it is next enabled. The fullscreen placement also
 * hides the ad banner, and Close brings that back. A click opens the link, logs the event and
 * starts a coroutine that reports to a hit counter.
 */
#include "game/ads/banner_ads.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/record_json.h"
#include "engine/net/url.h"
#include "engine/platform/application.h"
#include "engine/services/remote_config.h"
#include "engine/services/services.h"
#include "engine/services/url_opener.h"
#include "engine/text/date_time.h"
#include "engine/text/strings.h"
#include "game/ads/ads_manager.h"
#include "game/ads/gs_helper.h"
#include "game/catalogue/level_controller.h"
#include "game/core/analytics_hub.h"
#include "game/core/debug_logger.h"
#include "game/core/deployment_settings.h"
#include "game/core/game_config.h"
#include "game/net/http/web_http_client.h"
#include "game/net/remote/remote_config.h"
#include "game/ui/layout/image_util.h"

namespace tapline {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // plain char can give for non-ASCII bytes.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

void StoreList(const std::optional<BannerDataList>& result) {
  // A failed answer leaves the list unset, so ChoiceStep keeps waiting instead of treating it as
  // an empty list.
  if (result) BannerAds::listBanner = result->list;
}

}  // namespace

void BannerData::Describe(engine::RecordBuilder<BannerData>& r) {
  r.Field("gameId", &BannerData::gameId)
      .Field("adsId", &BannerData::adsId)
      .Field("url", &BannerData::url)
      .Field("imageUrl", &BannerData::imageUrl)
      .Field("bgUrl", &BannerData::bgUrl)
      .Field("text", &BannerData::text)
      .Field("week", &BannerData::week);
}

void TimeData::Describe(engine::RecordBuilder<TimeData>& r) {
  r.Field("year", &TimeData::year).Field("month", &TimeData::month).Field("day", &TimeData::day);
}

void BannerAds::Describe(engine::TypeBuilder<BannerAds>& type) {
  type.Field("gShow", &BannerAds::gShow)
      .Field("id", &BannerAds::id)
      .Field("url", &BannerAds::url)
      .Field("text", &BannerAds::text)
      .Field("image", &BannerAds::image)
      .Field("bgImage", &BannerAds::bgImage)
      .Field("isLoadFromServer", &BannerAds::isLoadFromServer)
      .Operation("OnClick", &BannerAds::OnClick)
      .Operation("Close", &BannerAds::Close);
}

// Lets a later Update fetch again. isProcessed is not touched, so a banner that has already made
// its choice does not choose again.
void BannerAds::ResetRun() {
  listBanner.reset();
  listWeekBanner.clear();
  fetchStarted = false;
  isFullscreenShown = false;
}

void BannerAds::Update() {
  FetchStep();
  ChoiceStep();
}

void BannerAds::FetchStep() {
  if (GameConfig::USE_KESH_ADS_BANNER == 0 || fetchStarted || !isLoadFromServer ||
      GameConfig::IS_SHOW_MY_ADS_POPUP < 1)
    return;
  const RemoteConfig* remote = RemoteConfig::ins.Get();
  // Returning before fetchStarted is set makes this a wait: each Update tries again until the
  // remote settings have loaded.
  if (!remote || !remote->isLoad) return;
  // An identifier "com.example.game" gives "com.example.game.Android", the form FindRecord
  // compares with a record's gameId.
  appKey = engine::Application::Identifier() + ".Android";
  fetchStarted = true;
  if (GameConfig::IS_GET_BANNER_FROM_VELMAR > 0 && GameConfig::IS_CALL_API_REQUEST > 0) {
    engine::RemoteConfigService& service = engine::Services::RemoteConfig();
    // The handler must remove itself, but its number is known only once Add has returned. The
    // shared int is captured first and filled in afterwards.
    auto handler = std::make_shared<int>(0);
    *handler = service.fetchCompleted.Add([handler](engine::ConfigOrigin origin) {
      engine::RemoteConfigService& answered = engine::Services::RemoteConfig();
      // Removed before anything else, so one fetch is answered once and a later fetch by other
      // code does not reach this handler.
      answered.fetchCompleted.Remove(*handler);
      // Cached and default answers leave listBanner as it is; only a fresh one is read as a banner
      // list.
      if (origin == engine::ConfigOrigin::Cached) {
        DebugLogger::Log("No settings loaded this session; using cached values from a previous session.");
      } else if (origin == engine::ConfigOrigin::Default) {
        DebugLogger::Log("No settings loaded this session; using default values.");
      } else if (auto list = ReadRemoteList(answered.GetJson("banner", "{}"))) {
        listBanner = std::move(list);
      }
    });
    service.SetEnvironmentId(DeploymentSettings::Current().remoteConfigEnvironment);
    service.FetchConfigs(nlohmann::json::object(), nlohmann::json{{"appKey", *appKey}});
  } else {
    GSHelper::RQGetAdsData(appKey, id, StoreList);
  }
}

// Text that cannot be read gives no value, which the caller keeps apart from a list that was read
// and is empty.
std::optional<std::vector<BannerData>> BannerAds::ReadRemoteList(std::string_view text) {
  DebugLogger::Log(std::string("Banner config: ") + std::string(text));
  engine::Result<BannerDataList> list = engine::FromJson<BannerDataList>(text);
  if (!list) {
    engine::Log::Warning("House banners: the remote list cannot be read: " + list.ErrorMessage());
    return std::nullopt;
  }
  return std::move(list).Value().list;
}

void BannerAds::ChoiceStep() {
  if (isProcessed || !listBanner) return;
  // Set before the search, so each banner chooses once even when no record fits.
  isProcessed = true;
  LevelController* level = LevelController::ins.Get();
  listWeekBanner = WeekBanners(*listBanner, level ? level->GetListWeekName() : std::vector<std::string>{});
  // An empty list leaves the group as the scene has it, while a list with no fitting record hides
  // it.
  if (listBanner->empty()) return;
  const BannerData* record = FindRecord(*listBanner, appKey, id);
  if (!record) {
    if (engine::GameObject* group = gShow.Get()) group->SetActive(false);
    return;
  }
  if (id == kFullscreenPlacement) {
    // The fullscreen banner appears once until ResetRun; a later one stops here with its group
    // untouched.
    if (isFullscreenShown) return;
    if (AdsManager* ads = AdsManager::ins.Get()) ads->hideBannerView(true);
    isFullscreenShown = true;
  }
  if (engine::GameObject* group = gShow.Get()) group->SetActive(true);
  SetData(*record);
}

// Looks for a record of this app and placement, then for a week's record, then for the general
// "Android" record of the placement. The first match in list order wins at each stage. The result
// points into the list, so it must not be used after the list changes.
const BannerData* BannerAds::FindRecord(const std::vector<BannerData>& list,
                                        const std::optional<std::string>& appKey, std::string_view id) {
  const auto first = [&](auto matches) -> const BannerData* {
    auto found = std::find_if(list.begin(), list.end(), matches);
    return found == list.end() ? nullptr : &*found;
  };
  const auto placed = [&](const BannerData& b) { return b.adsId && *b.adsId == id; };
  if (const BannerData* own = first([&](const BannerData& b) { return b.gameId == appKey && placed(b); }))
    return own;
  const std::string lowerId = Lower(id);
  // Only this stage ignores case, and it looks at neither gameId nor adsId: the week's name joined
  // to kWeekPlacement must equal the placement id.
  if (const BannerData* week =
          first([&](const BannerData& b) { return Lower(std::string(kWeekPlacement) + b.week) == lowerId; }))
    return week;
  return first([&](const BannerData& b) { return b.gameId == "Android" && placed(b); });
}

// Collects one record for each week the game does not have locally. With weeks A, B, A in Android
// records and B known locally, only the first A is kept. Week names are compared exactly, while
// "android" may stand anywhere in gameId in any case.
std::vector<BannerData> BannerAds::WeekBanners(const std::vector<BannerData>& list,
                                               const std::vector<std::string>& localWeeks) {
  std::vector<BannerData> weeks;
  for (const BannerData& record : list) {
    if (record.week.empty() || !record.gameId || Lower(*record.gameId).find("android") == std::string::npos)
      continue;
    if (std::find(localWeeks.begin(), localWeeks.end(), record.week) != localWeeks.end()) continue;
    const bool seen = std::any_of(weeks.begin(), weeks.end(),
                                  [&](const BannerData& kept) { return kept.week == record.week; });
    if (!seen) weeks.push_back(record);
  }
  return weeks;
}

// Month and day are not padded: "home" on 7 March 2024 gives "home-2024-3-7".
std::string BannerAds::ClickCounterName(std::string_view id, const TimeData& date) {
  return std::string(id) + "-" + std::to_string(date.year) + "-" + std::to_string(date.month) + "-" +
         std::to_string(date.day);
}

void BannerAds::OnEnable() {
  if (imagesPending_) LoadImages();
}

void BannerAds::SetData(const BannerData& banner) {
  data = banner;
  url = banner.url;
  if (engine::UiText* label = text.Get()) label->SetText(data.text);
  isProcessed = true;
  // Marked as pending first, so an inactive object keeps the work for OnEnable; LoadImages clears
  // the mark, so enabling again does not load twice.
  imagesPending_ = true;
  if (GetGameObject()->ActiveInHierarchy()) LoadImages();
}

void BannerAds::LoadImages() {
  imagesPending_ = false;
  const auto load = [this](engine::RawImage* target, const std::string& address, bool showOnArrival) {
    // An empty address leaves the picture as it is.
    if (!target || address.empty()) return;
    std::function<void()> shown;
    if (showOnArrival)
      shown = [picture = engine::Ref<engine::RawImage>(target)] {
        if (engine::RawImage* arrived = picture.Get()) arrived->GetGameObject()->SetActive(true);
      };
    StartCoroutine(ImageUtil::LoadImageFromUrl(target, address, std::move(shown), nullptr, false));
  };
  load(image.Get(), data.imageUrl, false);
  // The background's object is switched on only when its picture has arrived; the main image is
  // not switched here.
  load(bgImage.Get(), data.bgUrl, true);
}

void BannerAds::OnClick() {
  if (engine::Status opened = engine::Services::Urls().Open(url); !opened)
    engine::Log::Error("House banner link not opened: " + opened.ErrorMessage());
  // Logged and counted even when the link could not be opened.
  AnalyticsHub::Instance().BannerClicks().LogBannerClick(id);
  StartCoroutine(CountClick(id));
}

void BannerAds::Close() {
  // Other placements did not hide the ad banner, so closing them must not bring it back.
  if (!isProcessed || id != kFullscreenPlacement) return;
  if (AdsManager* ads = AdsManager::ins.Get()) ads->showBannerView(false);
}

// The placement is taken by value because the coroutine goes on after OnClick has returned.
engine::Routine BannerAds::CountClick(std::string placement) {
  if (GameConfig::IS_CALL_API_REQUEST < 1) co_return;
  const DeploymentSettings& settings = DeploymentSettings::Current();
  const WebHttpClient client("BannerAds", engine::HostPolicy{});
  const engine::DateTime today = engine::DateTime::Now();
  // The device's date is the starting value and stays in use when no time address is set or the
  // request fails. A reply that cannot be read clears it, and the click is then not counted.
  std::optional<TimeData> date = TimeData{today.Year(), today.Month(), today.Day()};
  if (!settings.timeUrl.empty()) {
    // The coroutine waits here until the request ends, which keeps the date captured by reference
    // alive for the handlers.
    co_yield WebHttpClient::Finish(
        client.Get(settings.timeUrl + std::string(kTimePath), std::nullopt, std::nullopt),
        [&date](const HttpResponse& response) {
          engine::Result<TimeData> read = engine::FromJson<TimeData>(response.text);
          if (read) {
            date = read.Value();
          } else {
            engine::Log::Warning("House banner click not counted: the date cannot be read");
            date.reset();
          }
        },
        [](const RequestError&) {});
  }
  if (!date || settings.hitCounterUrl.empty()) co_return;
  // The name travels as one path segment, whatever the placement id holds.
  const std::string name = engine::Url::EscapeQueryValue(ClickCounterName(placement, *date));
  co_yield WebHttpClient::Finish(
      client.Get(settings.hitCounterUrl + std::string(kHitPath) + name, std::nullopt, std::nullopt),
      [](const HttpResponse&) {}, [](const RequestError&) {});
}

}  // namespace tapline
