#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/value_type.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// One house banner. The app and the placement stay unset when their keys are absent, which rule (a) of
// BannerAds::FindRecord tells apart from an empty text.
struct BannerData {
  std::optional<std::string> gameId;
  std::optional<std::string> adsId;
  std::string url;
  std::string imageUrl;
  std::string bgUrl;
  std::string text;
  // The name of the week it advertises; empty for a banner of no week.
  std::string week;

  static void Describe(engine::RecordBuilder<BannerData>& r);
};

// The date a time service answers; other members of its reply are ignored.
struct TimeData {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;

  static void Describe(engine::RecordBuilder<TimeData>& r);
};

// A house banner fed by remote configuration or the backend: the list is fetched once a run (by the first
// banner allowed to), each banner shows the first record meant for its placement `id`, and a click opens
// the record's link, tells analytics and counts the click on the hit counter under the day's date. The
// week banners (weeks this build does not have) come from the same list.
class BannerAds : public engine::Component {
 public:
  static constexpr std::string_view kWeekPlacement = "result-";
  static constexpr std::string_view kFullscreenPlacement = "home-fullscreen";
  static constexpr std::string_view kTimePath = "/api/Time/current/zone?timeZone=Europe/Amsterdam";
  static constexpr std::string_view kHitPath = "/hit/Lumora/";

  // Shared by every banner for one run.
  inline static std::optional<std::vector<BannerData>> listBanner;
  // One per advertised week, shown after the local weeks in this order.
  inline static std::vector<BannerData> listWeekBanner;
  inline static bool fetchStarted = false;
  inline static bool isFullscreenShown = false;

  engine::Ref<engine::GameObject> gShow;
  // The placement: matched against the records' adsId; kWeekPlacement + a week's name on a result screen.
  std::string id;
  std::string url;
  engine::Ref<engine::UiText> text;
  engine::Ref<engine::RawImage> image;
  engine::Ref<engine::RawImage> bgImage;
  bool isLoadFromServer = true;
  bool isProcessed = false;
  // This app's key, set only on the banner that started the fetch.
  std::optional<std::string> appKey;
  BannerData data;

  static void Describe(engine::TypeBuilder<BannerAds>& type);
  // Forgets the run's list and flags, as a new run starts.
  static void ResetRun();

  void Update() override;
  void OnEnable() override;
  // Keeps the record, shows its text and downloads its pictures (once the element is active).
  void SetData(const BannerData& banner);
  void OnClick();
  // The fullscreen banner gives the ad network's banner back.
  void Close();

  // The record for placement `id`: (a) the app key and the placement (a banner without a key takes a
  // record without a game id), (b) "result-" + its week, in any case, (c) every app's ("Android") and the
  // placement; the first match of the first rule that has one. An unset placement matches no id.
  static const BannerData* FindRecord(const std::vector<BannerData>& list,
                                      const std::optional<std::string>& appKey, std::string_view id);
  // The records of weeks not among `localWeeks`, meant for an Android app, one per week, first wins.
  static std::vector<BannerData> WeekBanners(const std::vector<BannerData>& list,
                                             const std::vector<std::string>& localWeeks);
  // `id` + "-" + year + "-" + month + "-" + day, no leading zeros.
  static std::string ClickCounterName(std::string_view id, const TimeData& date);
  // The remote value "banner" as a list; none when it cannot be read.
  static std::optional<std::vector<BannerData>> ReadRemoteList(std::string_view text);

 private:
  void FetchStep();
  void ChoiceStep();
  void LoadImages();
  engine::Routine CountClick(std::string placement);

  bool imagesPending_ = false;
};

}  // namespace tapline
