/*
 * Keeps house-banner state in the preferences: a flag per clicked banner, one JSON text of view
 * and click counters, a JSON copy of the banner list and the last sending date. Views and clicks
 * both go through CountEvent, which loads the counters, raises them and writes the whole text
 * back. A sender can either take the counters, which deletes them at once, or read them and call
 * ForgetSentCounters after the service accepts them. IsEventSubmissionDue compares the saved date
 * with the injected clock.
 */
#include "game/storage/ads_banner_storage.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/data/record_json.h"
#include "game/core/common_util.h"
#include "game/storage/saturated_sum.h"

namespace tapline {

AdsBannerStorage::AdsBannerStorage(UtcClock utcNow) : utcNow_(std::move(utcNow)) {}

std::string AdsBannerStorage::GetClickedKey(std::string_view bannerId) {
  return "BannerClickedKey_" + std::string(bannerId);
}

void AdsBannerStorage::CountViews(const std::vector<std::string>& bannerIds) {
  CountEvent(BannerCounterKind::View(), bannerIds);
}

// The flag has its own key, so it outlasts the removal of the counters after a sending.
void AdsBannerStorage::MarkClicked(std::string_view bannerId) {
  SetValue(GetClickedKey(bannerId), int32_t{1});
  CountEvent(BannerCounterKind::Click(), {std::string(bannerId)});
}

BannerCounterCollection AdsBannerStorage::GetBannerCounters() const {
  const std::string text = GetValue(kCountersKey, std::string_view());
  if (text.empty()) return {};
  engine::Result<BannerCounterCollection> counters = engine::FromJson<BannerCounterCollection>(text);
  // The unreadable text itself stays stored until the next counted event overwrites it or the key
  // is deleted.
  if (!counters) {
    engine::Log::Error("The stored house-banner counters cannot be read, so none are kept: " +
                       counters.ErrorMessage());
    return {};
  }
  return counters.Value();
}

std::unique_ptr<CloudAdsBannerCollection> AdsBannerStorage::LoadCachedBanners() const {
  const std::string text = GetValue(kCacheKey, std::string_view());
  if (text.empty()) return std::make_unique<EmptyCloudAdsBannerCollection>();
  engine::Result<CloudAdsBannerCollection> cached = engine::FromJson<CloudAdsBannerCollection>(text);
  if (!cached) {
    engine::Log::Error("The cached house-banner list cannot be read and is fetched again: " +
                       cached.ErrorMessage());
    return std::make_unique<EmptyCloudAdsBannerCollection>();
  }
  return std::make_unique<CloudAdsBannerCollection>(std::move(cached).Value());
}

bool AdsBannerStorage::IsClicked(std::string_view bannerId) const {
  return GetValue(GetClickedKey(bannerId), int32_t{0}) > 0;
}

// Must write the same pattern that IsEventSubmissionDue parses, or the counters would be due at
// every check.
void AdsBannerStorage::SaveEventSubmissionDate() {
  SetValue(kSubmissionDateKey, utcNow_().Format(engine::DateTime::kGameTimePattern).Value());
}

std::vector<BannerCounter> AdsBannerStorage::TakeBannerCounters() {
  BannerCounterCollection counters = GetBannerCounters();
  DeleteKey(kCountersKey);
  return std::move(counters.bannerCounters);
}

// Subtracts instead of deleting, to keep events counted during the sending: 5 views stored and 3
// sent leave 2. An id no longer stored is skipped.
void AdsBannerStorage::ForgetSentCounters(const std::vector<BannerCounter>& sent) {
  BannerCounterCollection counters = GetBannerCounters();
  std::vector<BannerCounter>& list = counters.bannerCounters;
  for (const BannerCounter& gone : sent) {
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const BannerCounter& c) { return c.bannerId == gone.bannerId; });
    if (found == list.end()) continue;
    // The inner max stops a negative sent count from raising the stored one; the outer max stops
    // the result at 0 when more was sent than is stored.
    found->clicked = std::max(0, found->clicked - std::max(0, gone.clicked));
    found->viewed = std::max(0, found->viewed - std::max(0, gone.viewed));
  }
  std::erase_if(list, [](const BannerCounter& c) { return c.clicked == 0 && c.viewed == 0; });
  if (list.empty())
    DeleteKey(kCountersKey);
  else
    SetValue(kCountersKey, CommonUtil::ToPrettyJson(counters));
}

void AdsBannerStorage::SaveCachedBanners(const CloudAdsBannerCollection& banners) {
  SetValue(kCacheKey, CommonUtil::ToPrettyJson(banners));
}

bool AdsBannerStorage::IsEventSubmissionDue() const {
  const std::string text = GetValue(kSubmissionDateKey, std::string_view());
  if (text.empty()) return true;
  engine::Result<engine::DateTime> sent =
      engine::DateTime::ParseExact(text, engine::DateTime::kGameTimePattern);
  if (!sent) {
    engine::Log::Error("The house-banner counters' sending date cannot be read; they are due");
    return true;
  }
  // Exactly 24 hours is not yet due. A saved date ahead of the clock gives negative hours, so it
  // is not due either.
  return (utcNow_() - sent.Value()).TotalHours() > 24.0;
}

void AdsBannerStorage::CountEvent(const BannerCounterKind& kind, const std::vector<std::string>& bannerIds) {
  BannerCounterCollection counters = GetBannerCounters();
  std::vector<BannerCounter>& list = counters.bannerCounters;
  const bool view = kind == BannerCounterKind::View();
  for (const std::string& id : bannerIds) {
    auto found =
        std::find_if(list.begin(), list.end(), [&](const BannerCounter& c) { return c.bannerId == id; });
    if (found == list.end()) {
      list.push_back({id, 0, 0});
      // push_back may have moved the list's storage, so the iterator is taken anew before it is
      // used.
      found = list.end() - 1;
    }
    int32_t& count = view ? found->viewed : found->clicked;
    count = SaturatedSum(count, 1);  // a stored text changed from outside may sit at the top already
  }
  // New ids are appended, so the cut drops the newest ones and keeps counters that already
  // existed. With a full list, a new id is added, counted and cut again here, while known ids go
  // on counting.
  if (list.size() > BannerCounterCollection::kMaxCounters) list.resize(BannerCounterCollection::kMaxCounters);
  SetValue(kCountersKey, CommonUtil::ToPrettyJson(counters));
}

}  // namespace tapline
