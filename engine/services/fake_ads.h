#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/ads_sdk.h"

namespace engine {

// An ad SDK for tests. Loads answer at the next frame with an ad or no fill as set (a banner is loaded
// at once, its event comes at the next frame); Show only records the showing, and the test reports what
// the network does next through the ad's events, in any order.
class FakeAds : public AdsSdk {
 public:
  struct LoadCall {
    AdKind kind;
    std::string unitId;
    AdRequest request;
  };

  FakeAds();

  void Initialize(std::function<void()> onComplete) override;
  void SetAppVolume(float volume) override { volume_ = volume; }
  void Load(AdKind kind, const std::string& unitId, const AdRequest& request, LoadCallback done) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, BannerSize size,
                                           BannerPosition position) override;
  void RequestConsentInfoUpdate(std::function<void(std::optional<AdError> error)> done) override;

  // Whether later loads (full-screen and banner) fill.
  void SetFill(bool fill) { record_->fill = fill; }
  // Whether later banner loads fill, whatever SetFill says; until set, banners follow SetFill.
  void SetBannerFill(bool fill) { record_->bannerFill = fill; }
  // While held, full-screen loads are recorded but not answered until AnswerFirstHeld, as a network that
  // goes quiet.
  void HoldAnswers(bool hold) { record_->hold = hold; }
  // Answers the oldest held load (at the next frame); false when none is held.
  bool AnswerFirstHeld();

  int InitializeCount() const { return initializeCount_; }
  int ConsentRequestCount() const { return consentRequestCount_; }
  float AppVolume() const { return volume_; }
  // Full-screen loads and banner LoadAd calls (kind Banner), in call order.
  const std::vector<LoadCall>& Loads() const { return record_->loads; }
  // The full-screen ads Show presented, in order.
  std::vector<std::shared_ptr<FullScreenAd>> Shown() const;
  // The banners made and still held by the game, in order.
  std::vector<std::shared_ptr<BannerView>> Banners() const;

 private:
  struct Record {
    bool fill = true;
    std::optional<bool> bannerFill;
    bool hold = false;
    std::vector<LoadCall> loads;
    std::vector<std::function<void()>> held;
    std::vector<std::weak_ptr<FullScreenAd>> shown;
    std::vector<std::weak_ptr<BannerView>> banners;
  };

  std::shared_ptr<Record> record_;  // shared with the ads and banners, which may outlive the fake
  int initializeCount_ = 0;
  int consentRequestCount_ = 0;
  float volume_ = 1;
};

}  // namespace engine
