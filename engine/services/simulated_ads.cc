#include "engine/services/simulated_ads.h"

#include <algorithm>

#include "engine/services/ad_panel.h"
#include "engine/services/main_thread_dispatcher.h"

namespace engine {

bool DrawAdFill(RandomSource& random, float fillRate) {
  if (fillRate <= 0) return false;
  return fillRate >= 1 || random.Value() < fillRate;
}

SimulatedAds::SimulatedAds(SimulatedAdsOptions options)
    : options_(std::move(options)), random_(std::make_shared<RandomSource>(options_.seed)) {}

void SimulatedAds::Initialize(std::function<void()> onComplete) {
  initialized_ = true;
  if (onComplete) MainThreadDispatcher::Post("ads initialize", std::move(onComplete));
}

void SimulatedAds::SetAppVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void SimulatedAds::Load(AdKind kind, const std::string& unitId, const AdRequest&, LoadCallback done) {
  const double closeSeconds = options_.closeSeconds;
  const AdReward reward = options_.reward;
  const AdValue value = options_.impressionValue;
  auto present = [closeSeconds, reward, value](FullScreenAd& ad) {
    std::weak_ptr<FullScreenAd> weak = ad.weak_from_this();
    const bool opened = AdPanel::Open(ad.Kind(), ad.UnitId(), closeSeconds, [weak, reward] {
      const std::shared_ptr<FullScreenAd> shown = weak.lock();
      if (!shown) return;
      if (IsRewardedKind(shown->Kind())) shown->RaiseReward(reward);
      shown->closed.Raise();
    });
    if (!opened) {
      ad.failedToShow.Raise({AdErrorCode::AlreadyShowing, "another ad is showing"});
      return;
    }
    ad.opened.Raise();
    ad.impression.Raise();
    ad.paid.Raise(value);
  };
  AnswerLoad(kind, unitId, DrawAdFill(*random_, options_.fillRate), std::move(present), std::move(done),
             options_.loadSeconds);
}

std::shared_ptr<BannerView> SimulatedAds::CreateBanner(const std::string& unitId, BannerSize size,
                                                       BannerPosition position) {
  auto load = [random = random_, fillRate = options_.fillRate, delay = options_.loadSeconds](
                  BannerView& banner, const AdRequest&) {
    std::optional<AdError> error;
    if (!DrawAdFill(*random, fillRate)) error = AdError{AdErrorCode::NoFill, "no banner to show"};
    MainThreadDispatcher::Post(
        "banner load",
        [weak = banner.weak_from_this(), error] {
          if (auto shown = weak.lock()) shown->CompleteLoad(error);
        },
        delay);
  };
  return std::make_shared<BannerView>(unitId, size, position, std::move(load));
}

}  // namespace engine
