/*
 * Walks the road map depth first and turns it into builder calls: a lone challenge becomes the
 * next cell of a chain, several become a fork with a cell for each branch. `CanPlay` flags are
 * written on the way, a level ahead of the cells. `path_` holds the challenges leading to the
 * current one and ends a path that loops, while `cells_` counts over the whole walk and caps its
 * size.
 */
#include "game/progression/challenges/road_map_walk.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"
#include "game/core/debug_logger.h"

namespace tapline {
namespace {

using Node = RoadMapBuilder::Node;

class Walk {
 public:
  explicit Walk(RoadMapBuilder& builder) : builder_(builder) {}

  // One level and everything below it; recurses only into the branches of a fork.
  void LayOut(Node parent, std::vector<BaseChallenge*> list, int forkDepth) {
    // The challenges this call put on the path, taken off again when it returns.
    std::vector<const BaseChallenge*> added;
    while (true) {
      if (!list.empty()) DebugLogger::Log(list.front()->id);
      if (list.empty()) break;
      // This has to come before the next level's cells, since a builder may read Locked while
      // making them.
      for (const BaseChallenge* challenge : list)
        for (BaseChallenge* next : challenge->NextChallenges()) next->CanPlay = challenge->IsGotOver();
      if (list.size() == 1) {
        BaseChallenge* challenge = list.front();
        if (!Enter(*challenge)) break;
        added.push_back(challenge);
        parent = builder_.Cell(parent, *challenge, ChallengeItemPosition::Alone());
        list = challenge->NextChallenges();
        continue;
      }
      // Only forks count, not cells: ten single challenges in a row after one fork are still at
      // depth 1.
      if (forkDepth >= RoadMapWalk::kMaxForkDepth) {
        engine::Log::Error("The challenge road map forks more than " +
                           std::to_string(RoadMapWalk::kMaxForkDepth) + " times deep; the map ends there");
        break;
      }
      const Node fork = builder_.Fork(parent);
      for (size_t i = 0; i < list.size(); ++i) {
        BaseChallenge* challenge = list[i];
        if (!Enter(*challenge)) continue;
        // Two branches give left and right, three give left, center and right. The index is that
        // of the full list, so a refused branch does not shift the others.
        const ChallengeItemPosition position = i == 0                 ? ChallengeItemPosition::Left()
                                               : i + 1 == list.size() ? ChallengeItemPosition::Right()
                                                                      : ChallengeItemPosition::Center();
        const Node cell = builder_.Cell(fork, *challenge, position);
        LayOut(cell, challenge->NextChallenges(), forkDepth + 1);
        // Off the path again, so a sibling branch may reach the same challenge and give it a
        // second cell.
        path_.erase(challenge);
      }
      break;
    }
    for (const BaseChallenge* challenge : added) path_.erase(challenge);
  }

 private:
  // Puts the challenge on the path; false (logged) when it is on it already or the map is full.
  bool Enter(const BaseChallenge& challenge) {
    if (cells_ >= RoadMapWalk::kMaxCells) {
      // The increment moves the count past the limit at the first refusal, so the error is logged
      // once and later refusals are silent.
      if (cells_++ == RoadMapWalk::kMaxCells)
        engine::Log::Error("The challenge road map holds more than " +
                           std::to_string(RoadMapWalk::kMaxCells) + " cells; the rest are left out");
      return false;
    }
    if (path_.insert(&challenge).second) {
      ++cells_;
      return true;
    }
    engine::Log::Error("The challenge road map comes back to " + challenge.id + "; that path ends there");
    return false;
  }

  RoadMapBuilder& builder_;
  std::unordered_set<const BaseChallenge*> path_;
  size_t cells_ = 0;
};

}  // namespace

void RoadMapWalk::Build(BaseChallenge& start, RoadMapBuilder& builder) {
  // The start has no parent whose state could open it, so it is made playable here.
  start.CanPlay = true;
  Walk(builder).LayOut(RoadMapBuilder::kRoot, {&start}, 0);
}

}  // namespace tapline
