#pragma once

namespace tapline {

class IGameActivity;
class MatchRecorder;

// What the challenge handlers ask of the challenge being played.
class IChallenge {
 public:
  virtual ~IChallenge() = default;
  // The record already breaks a condition of the playing step.
  virtual bool IsBrokenBy(const MatchRecorder& record) const = 0;
  // The activity passes the playing step; marks the step passed when it does.
  virtual bool PassPlayingStep(const IGameActivity& activity) = 0;
};

}  // namespace tapline
