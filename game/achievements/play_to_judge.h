#pragma once

#include <memory>

#include "game/achievements/filters/match_recorder.h"

namespace tapline {

// The record of a finished play whose achievements are not judged yet. Stored before the play pays (its
// rating, its coins), so whichever commit takes the payment takes it too; forgotten in the commit that
// stores what the judging met. A run killed in between leaves it, and the next start judges it.
class PlayToJudge {
 public:
  static constexpr const char* kPrefKey = "achievement_play_to_judge";

  static void Store(const MatchRecorder& play);
  // The stored play; null when there is none, or (logged) when the stored text does not read.
  static std::shared_ptr<MatchRecorder> Stored();
  static void Forget();
};

}  // namespace tapline
