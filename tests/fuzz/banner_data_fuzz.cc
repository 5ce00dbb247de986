#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/data/record_json.h"
#include "engine/prefs/player_prefs.h"
#include "game/ads/banner_ads.h"
#include "game/ads/gs_helper.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool InList(const std::vector<tapline::BannerData>& list, const tapline::BannerData* found) {
  return !found || (found >= list.data() && found < list.data() + list.size());
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The choice of a record for several placements and app keys, and the week banners, over one list.
void Choose(const std::vector<tapline::BannerData>& list) {
  const std::optional<std::string> keys[] = {std::nullopt, "", "com.tapline.game.Android"};
  std::vector<std::string> ids = {"", "home-fullscreen", "result-", "result-velle", "menu-banner"};
  for (const tapline::BannerData& record : list) {
    if (record.adsId) ids.push_back(*record.adsId);
    ids.push_back("result-" + record.week);
  }
  for (const auto& key : keys)
    for (const std::string& id : ids) Check(InList(list, tapline::BannerAds::FindRecord(list, key, id)));

  std::vector<std::string> local;
  if (!list.empty()) local.push_back(list.front().week);
  std::set<std::string> weeks;
  for (const tapline::BannerData& week : tapline::BannerAds::WeekBanners(list, local)) {
    Check(!week.week.empty() && weeks.insert(week.week).second);
    Check(week.gameId && Lower(*week.gameId).find("android") != std::string::npos);
    Check(std::find(local.begin(), local.end(), week.week) == local.end());
  }
}

}  // namespace

// The remote-configured banner's documents: the backend's reply, the remote value "banner" (the same
// list) and the time service's date. Any text gives a list or none (none for an empty reply, "{}" and one
// naming a function the backend lacks), each list goes through the record choice and the week banners,
// and any date names a click counter.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready =
      (engine::Log::SetMinimumLevel(engine::LogLevel::kNone), engine::PlayerPrefs::Use(nullptr), true);
  Check(ready);
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::optional<tapline::BannerDataList> reply = tapline::GSHelper::ReadBannerReply(text);
  if (text.empty() || text == "{}" || text.find("No have function") != std::string::npos) Check(!reply);
  if (reply) Choose(reply->list);

  const std::optional<std::vector<tapline::BannerData>> remote = tapline::BannerAds::ReadRemoteList(text);
  if (remote) Choose(*remote);
  if (reply && remote) Check(reply->list.size() == remote->size());

  if (const engine::Result<tapline::TimeData> date = engine::FromJson<tapline::TimeData>(text)) {
    const std::string name = tapline::BannerAds::ClickCounterName("home-fullscreen", date.Value());
    Check(name.starts_with("home-fullscreen-"));
  }
  return 0;
}
