#include "game/ads/ads_consent_step.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/services/services.h"
#include "game/ads/ads_manager.h"
#include "game/core/game_config.h"

namespace tapline {
namespace {

void StartAds() {
  AdsManager::Instance();
}

}  // namespace

void AdsConsentStep::Init() {
  if (GameConfig::IS_GDPR_ENABLE <= 0) {
    StartAds();
    return;
  }
  engine::Services::Ads().RequestConsentInfoUpdate([](std::optional<engine::AdError> error) {
    // Without the information the SDK serves ads that use no personal data, so the ads still start.
    if (error) engine::Log::Warning("ads: consent information not updated: " + error->message);
    StartAds();
  });
}

}  // namespace tapline
