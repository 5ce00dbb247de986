#pragma once

#include <memory>

#include "game/achievements/filters/match_record_payload.h"

namespace tapline {

// The payload of a running challenge play: the play's live record.
class MatchRecordHolder : public MatchRecordPayload<MatchRecordHolder> {
 public:
  using MatchRecordPayload::MatchRecordPayload;

  // A new holder around a new, empty record on every call: what a challenge step's goal reads before the
  // play has produced anything.
  static std::shared_ptr<MatchRecordHolder> CreateEmpty() {
    return std::make_shared<MatchRecordHolder>(std::make_shared<tapline::MatchRecorder>());
  }
};

}  // namespace tapline
