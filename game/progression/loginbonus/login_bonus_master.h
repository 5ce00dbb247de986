#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "engine/render/sprite.h"
#include "engine/text/date_time.h"

namespace tapline {

// One day of a login schedule: claimable from login day `day` on (the first login day is 1).
struct LoginBonusDayMaster {
  int day = 0;
  // The cell's own label, shown as it stands; empty for the translated "DAY" and the number.
  std::string dayText;
  // Reward assets, granted together; this floor only carries them, the rewards floor reads them.
  std::vector<engine::Ref<engine::DataAsset>> rewards;
  engine::Ref<engine::Sprite> iconReward;

  static void Describe(engine::RecordBuilder<LoginBonusDayMaster>& r);
};

// One login schedule, active from `startTime` (inclusive) to `endTime` (exclusive); an empty time is an
// open bound, and a time the general parser cannot read keeps the schedule inactive (logged).
class LoginBonusMaster : public engine::DataAsset {
 public:
  // Names the counter and the claim flags; schedules that share an id share them.
  std::string id;
  std::vector<LoginBonusDayMaster> days;
  std::string startTime;
  std::string endTime;

  bool IsActiveAt(engine::DateTime now) const;
  // A day is claimable once the counter has reached it and until it is claimed.
  bool IsDayClaimable(const LoginBonusDayMaster& day) const;
  bool HasRewardToClaim() const;
  // The first claimable day in list order; null when none is.
  const LoginBonusDayMaster* FirstClaimableDay() const;

  // A schedule time, or none for text the general parser cannot read.
  static std::optional<engine::DateTime> ParseTime(std::string_view text);

  static void Describe(engine::RecordBuilder<LoginBonusMaster>& r);
};

// The authored schedules, in order.
class LoginBonusCollection : public engine::DataAsset {
 public:
  std::vector<engine::Ref<LoginBonusMaster>> listLoginBonusMasters;

  // The schedules whose window holds the forward game clock's now (read once), in authored order.
  std::vector<LoginBonusMaster*> GetActiveLoginBonuses() const;

  static void Describe(engine::RecordBuilder<LoginBonusCollection>& r);
};

}  // namespace tapline
