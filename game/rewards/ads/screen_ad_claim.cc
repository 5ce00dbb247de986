/*
 * Turns a claim kind and argument into the ad's ticket claim and its reward callback.
 */
#include "game/rewards/ads/screen_ad_claim.h"

#include <utility>

#include "engine/core/log.h"
#include "game/progression/ad_claims.h"

namespace tapline {

RewardClaim ScreenAdClaim::For(std::string_view owner) const {
  return kind.empty() ? AdClaims::ThisRunOnly(owner) : RewardClaim{kind, argument};
}

std::function<void()> ScreenAdClaim::GrantThen(std::function<void()> then) const {
  // Copies the claim, as callers build it on the stack; a refused grant is logged and `then` still
  // runs.
  return [claim = *this, then = std::move(then)] {
    if (!claim.kind.empty() && !AdClaims::Grant({claim.kind, claim.argument}))
      engine::Log::Error("[ScreenAdClaim] the ad's reward '" + claim.kind + "' (" + claim.argument +
                         ") grants nothing");
    if (then) then();
  };
}

}  // namespace tapline
