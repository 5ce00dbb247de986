/*
 * Keeps a shared record of what the game asked of the ad SDK and answers from settings a test has
 * chosen. A full-screen load is logged first, then answered through AnswerLoad, or parked in the
 * record while answers are held. Banners carry a load callback that logs and completes through the
 * same record. Ads and banners reach the record through weak pointers.
 */
#include "engine/services/fake_ads.h"

namespace engine {

FakeAds::FakeAds() : record_(std::make_shared<Record>()) {}

void FakeAds::Initialize(std::function<void()> onComplete) {
  ++initializeCount_;
  if (onComplete) MainThreadDispatcher::Post("ads initialize", std::move(onComplete));
}

void FakeAds::Load(AdKind kind, const std::string& unitId, const AdRequest& request, LoadCallback done) {
  record_->loads.push_back({kind, unitId, request});
  // Held answers live inside the record and capture this presenter, so a strong pointer here would
  // form a cycle and leak both.
  auto present = [record = std::weak_ptr<Record>(record_)](FullScreenAd& ad) {
    if (auto r = record.lock()) r->shown.push_back(ad.weak_from_this());
  };
  if (record_->hold) {
    // The fill setting is copied now, so a later SetFill does not change an answer already held.
    record_->held.push_back(
        [kind, unitId, fill = record_->fill, present = std::move(present), done = std::move(done)]() mutable {
          AnswerLoad(kind, unitId, fill, std::move(present), std::move(done));
        });
    return;
  }
  AnswerLoad(kind, unitId, record_->fill, std::move(present), std::move(done));
}

// Switching HoldAnswers off does not release loads already held; they still wait for this call.
bool FakeAds::AnswerFirstHeld() {
  if (record_->held.empty()) return false;
  // Moved out and erased before it runs, so the running function is not an element of a list that
  // may change.
  std::function<void()> answer = std::move(record_->held.front());
  record_->held.erase(record_->held.begin());
  answer();
  return true;
}

std::shared_ptr<BannerView> FakeAds::CreateBanner(const std::string& unitId, BannerSize size,
                                                  BannerPosition position) {
  auto load = [record = std::weak_ptr<Record>(record_)](BannerView& banner, const AdRequest& request) {
    const std::shared_ptr<Record> r = record.lock();
    if (!r) return;
    r->loads.push_back({AdKind::Banner, banner.UnitId(), request});
    // A set bannerFill wins: with fill false and bannerFill true the banner still loads.
    banner.CompleteLoad(r->bannerFill.value_or(r->fill) ? std::nullopt
                                : std::optional<AdError>(AdError{AdErrorCode::NoFill, "no banner to show"}));
  };
  auto banner = std::make_shared<BannerView>(unitId, size, position, std::move(load));
  record_->banners.push_back(banner);
  return banner;
}

void FakeAds::RequestConsentInfoUpdate(std::function<void(std::optional<AdError> error)> done) {
  ++consentRequestCount_;
  AdsSdk::RequestConsentInfoUpdate(std::move(done));
}

namespace {

// Keeps the order and skips expired entries; the returned pointers keep their objects alive while
// the caller holds them.
template <class T>
std::vector<std::shared_ptr<T>> Live(const std::vector<std::weak_ptr<T>>& held) {
  std::vector<std::shared_ptr<T>> out;
  for (const auto& weak : held) {
    if (auto live = weak.lock()) out.push_back(std::move(live));
  }
  return out;
}

}  // namespace

std::vector<std::shared_ptr<FullScreenAd>> FakeAds::Shown() const {
  return Live(record_->shown);
}

std::vector<std::shared_ptr<BannerView>> FakeAds::Banners() const {
  return Live(record_->banners);
}

}  // namespace engine
