#pragma once

#include <cstddef>

#include "game/progression/challenges/base_challenge.h"
#include "game/progression/challenges/challenge_item_position.h"

namespace tapline {

// What the road map walk builds as it goes: a cell for a challenge and a fork for the cells of two or more
// next challenges, each under a node made before. Nodes are the builder's own numbers; 0 is the root.
class RoadMapBuilder {
 public:
  using Node = size_t;
  static constexpr Node kRoot = 0;

  virtual ~RoadMapBuilder() = default;
  virtual Node Cell(Node parent, BaseChallenge& challenge, const ChallengeItemPosition& position) = 0;
  virtual Node Fork(Node parent) = 0;
};

// Lays the road map out from `start`, depth first: the start challenge is made playable; each level makes
// its next challenges playable by whether it is got over, before their cells are made; a single next
// challenge's cell nests under the cell before it, two or more stand in a fork under it. A challenge met
// again on its own path (a cycle in the data) ends that path; forks nest at most kMaxForkDepth deep, and
// the map holds at most kMaxCells cells (a challenge reached along many paths has a cell on each); each
// limit is logged. Chains are walked in a loop, so their length costs no stack.
class RoadMapWalk {
 public:
  static constexpr int kMaxForkDepth = 256;
  static constexpr size_t kMaxCells = 20000;

  static void Build(BaseChallenge& start, RoadMapBuilder& builder);
};

}  // namespace tapline
