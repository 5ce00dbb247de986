#pragma once

#include <string>

#include "engine/formats/json_tree.h"
#include "game/ads/reward_tickets.h"
#include "tests/support/kill_sweep.h"

namespace tapline::testing {

// A kill sweep's normaliser: the stored reward tickets as what they hold, how many are earned and how many
// settled (their ids are new in every run).
inline void CountRewardTickets(engine::testing::StoredValues& stored) {
  const auto tickets = stored.find(RewardTickets::kPrefKey);
  if (tickets == stored.end()) return;
  engine::Result<engine::JsonNode> parsed = engine::JsonNode::Parse(tickets->second.substr(2));
  tickets->second = parsed ? "earned " + std::to_string((*parsed)["earned"].Count()) + ", settled " +
                                 std::to_string((*parsed)["settled"].Count())
                           : "unreadable";
}

}  // namespace tapline::testing
