#pragma once

namespace tapline {

// The first step of the advertising start-up. Where the privacy rules ask for it (GameConfig::IS_GDPR_ENABLE
// above 0) the player's consent information is refreshed from the ad SDK before the ad manager starts;
// otherwise the ad manager starts at once.
class AdsConsentStep {
 public:
  // Returns without waiting for the consent answer.
  static void Init();
};

}  // namespace tapline
