#pragma once

#include <string>
#include <vector>

namespace tapline {

// The achievements whose rewards are promised but not yet handed over. An achievement is stored as collected
// the frame it is met, its rewards follow seconds later: kept here in the same frame as the collected mark,
// so a run that ends in between hands them over at its next start instead of losing them.
class PendingAchievementRewards {
 public:
  static constexpr const char* kPrefKey = "achievement_rewards_pending";

  // Ids in the order they were met; empty (logged) when the stored text does not read.
  static std::vector<std::string> Ids();
  static void Add(const std::vector<std::string>& ids);
  static void Remove(const std::vector<std::string>& ids);
};

}  // namespace tapline
