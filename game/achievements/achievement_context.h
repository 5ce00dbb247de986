#pragma once

#include "game/achievements/filters/match_record_payload.h"

namespace tapline {

// What the achievement filters judge of a finished or lost game: the play's live record.
class AchievementContext : public MatchRecordPayload<AchievementContext> {
 public:
  using MatchRecordPayload::MatchRecordPayload;
};

}  // namespace tapline
