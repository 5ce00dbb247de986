#pragma once

#include <memory>
#include <utility>

#include "game/achievements/filters/match_recorder.h"
#include "game/core/game_activity.h"

namespace tapline {

// A payload that carries a play's live record. Each payload kind is its own class (`Self`), since filters
// tell payloads apart by class.
template <class Self>
class MatchRecordPayload : public IActivityPayload {
 public:
  explicit MatchRecordPayload(std::shared_ptr<tapline::MatchRecorder> matchRecorder)
      : matchRecorder_(std::move(matchRecorder)) {}
  const std::shared_ptr<tapline::MatchRecorder>& MatchRecorder() const { return matchRecorder_; }

 private:
  std::shared_ptr<tapline::MatchRecorder> matchRecorder_;
};

}  // namespace tapline
