#pragma once

#include "game/progression/challenges/base_challenge.h"

namespace tapline {

// The kind of challenge the content authors: a BaseChallenge as it is.
class GeneralChallenge : public BaseChallenge {
 public:
  static void Describe(engine::RecordBuilder<GeneralChallenge>& r) { r.Inherit<BaseChallenge>(); }
};

// A challenge no play can pass: its steps are got over only by an ad or the unlock of all challenges.
class EmptyChallenge : public BaseChallenge {
 public:
  bool IsMatch(const IGameActivity* /*activity*/) override { return false; }
  static void Describe(engine::RecordBuilder<EmptyChallenge>& r) { r.Inherit<BaseChallenge>(); }
};

}  // namespace tapline
