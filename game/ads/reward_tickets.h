#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "game/progression/reward_claim.h"

namespace tapline {

// A rewarded ad pays once. Its response id is its ticket: the reward event stores the ticket as earned
// (with the caller's claim, if any) and the grant settles it. The settling and the grant reach the store in
// one commit, however many times the grant saves. Tickets are kept in one
// preference; the latest settled ones are remembered so a replayed ad never pays again.
class RewardTickets {
 public:
  // Grants a claim's argument; false, granting nothing, when the argument does not read.
  using Handler = std::function<bool(const std::string& argument)>;

  static constexpr const char* kPrefKey = "ads_reward_tickets";
  // Where a stored text that does not read is kept, as it was, when a new ticket needs the key.
  static constexpr const char* kUnreadablePrefKey = "ads_reward_tickets_unreadable";
  static constexpr size_t kSettledKept = 64;

  // The handlers by claim name; the composition root registers them.
  static std::map<std::string, Handler>& Claims();
  static void RegisterClaim(const std::string& name, Handler handler) { Claims()[name] = std::move(handler); }

  // The reward event of the ad `ticket`. False, storing nothing, when the ticket is earned or settled
  // already (a second reward event, a replayed ad).
  static bool Earn(const std::string& ticket, const std::optional<RewardClaim>& claim);
  // Settles an earned ticket, then runs `grant` (when set). False, running nothing, when `ticket` is not
  // earned and unsettled.
  static bool Settle(const std::string& ticket, const std::function<void()>& grant);
  // At start-up: grants each earned, unsettled ticket once through its claim's handler. A ticket without a
  // claim, or settled already (a restored store may hold one), is dropped and logged; one that does not read,
  // names no registered claim or whose argument the handler refuses is logged and kept as it is.
  static void GrantUnsettled();
};

}  // namespace tapline
