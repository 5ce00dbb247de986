#pragma once

#include "game/achievements/filters/match_record_payload.h"

namespace tapline {

// The payload of a running challenge play: the play's live record.
class MatchRecordHolder : public MatchRecordPayload<MatchRecordHolder> {
 public:
  using MatchRecordPayload::MatchRecordPayload;
};

}  // namespace tapline
