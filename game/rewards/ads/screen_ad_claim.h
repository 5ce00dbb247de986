#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/progression/reward_claim.h"

namespace tapline {

// What the ad of a screen's ad component grants, as its scene data names it: a claim kind of AdClaims and
// that kind's argument. The claim goes with the ad's ticket, so a kill between the reward and its grant
// still pays once at the next start. With no kind the ad grants nothing that outlasts the run: the
// component's event lists are all it does.
struct ScreenAdClaim {
  std::string kind;
  std::string argument;

  // The claim for the ad's ticket; with no kind, one of this run only, naming `owner`.
  RewardClaim For(std::string_view owner) const;
  // The reward callback: grants the claim (when it has a kind), then runs `then`. It holds no component, so
  // the grant happens even when the screen has gone.
  std::function<void()> GrantThen(std::function<void()> then) const;
};

}  // namespace tapline
