#pragma once

namespace tapline {

// The challenge result scene: its controller, the challenge result panel with its coin flight, the
// broken-challenge panel, the challenge screen opened after an ad unlock and the boost offers of a replay.
void ComposeChallengeResultScene();

}  // namespace tapline
