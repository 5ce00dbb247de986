// The road map's walk: the tree of cells and forks it builds from the records, in which order, and which
// challenges it makes playable, also for data that loops, forks deep or runs long.
#include "game/progression/challenges/road_map_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "tests/game/achievements/challenge_test_data.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

// Writes each made node as "<parent>><what>", a cell as its challenge id, its position and whether it was
// locked when it was made, a fork as "fork".
class Recorder : public RoadMapBuilder {
 public:
  Node Cell(Node parent, BaseChallenge& challenge, const ChallengeItemPosition& position) override {
    made.push_back(std::to_string(parent) + ">" + challenge.id + ":" + position.Value() +
                   (challenge.Locked() ? ":locked" : ""));
    return made.size();
  }
  Node Fork(Node parent) override {
    made.push_back(std::to_string(parent) + ">fork");
    return made.size();
  }

  std::vector<std::string> made;
};

class RoadMap : public engine::testing::WorldTest {
 protected:
  RoadMap() { engine::PlayerPrefs::DeleteAll(); }

  std::vector<std::string> Walk(BaseChallenge& start) {
    Recorder recorder;
    RoadMapWalk::Build(start, recorder);
    return recorder.made;
  }

  ChallengeData data_;
};

TEST_F(RoadMap, EachShapeBuildsItsTreeDepthFirst) {
  using Made = std::vector<std::string>;
  // A chain nests each cell under the one before it.
  BaseChallenge* c3 = data_.Challenge("c3", {});
  BaseChallenge* c2 = data_.Challenge("c2", {}, {c3});
  EXPECT_EQ(Walk(*data_.Challenge("c1", {}, {c2})),
            (Made{"0>c1:alone", "1>c2:alone:locked", "2>c3:alone:locked"}));

  // A fork of two: left and right, each branch whole before the next sibling.
  BaseChallenge* below = data_.Challenge("below", {});
  BaseChallenge* left = data_.Challenge("left", {}, {below});
  BaseChallenge* right = data_.Challenge("right", {});
  EXPECT_EQ(
      Walk(*data_.Challenge("top", {}, {left, right})),
      (Made{"0>top:alone", "1>fork", "2>left:left:locked", "3>below:alone:locked", "2>right:right:locked"}));

  // A fork of four: the middle two are centred.
  std::vector<BaseChallenge*> four;
  for (const char* id : {"a", "b", "c", "d"}) four.push_back(data_.Challenge(id, {}));
  BaseChallenge* wide = data_.Challenge("wide", {});
  for (BaseChallenge* next : four) wide->nextChallenges.emplace_back(next);
  EXPECT_EQ(Walk(*wide), (Made{"0>wide:alone", "1>fork", "2>a:left:locked", "2>b:center:locked",
                               "2>c:center:locked", "2>d:right:locked"}));
}

TEST_F(RoadMap, AGotOverChallengeOpensWhatFollowsIt) {
  ChallengeAchievement* step = data_.Step("s1");
  BaseChallenge* after = data_.Challenge("after", {data_.Step("t1")});
  BaseChallenge* passed = data_.Challenge("passed", {data_.Step("u1")});
  BaseChallenge* start = data_.Challenge("start", {step}, {after, passed});
  passed->challengeAchievements.front()->MarkPassed("passed");

  EXPECT_EQ(Walk(*start),
            (std::vector<std::string>{"0>start:alone", "1>fork", "2>after:left:locked", "2>passed:right"}))
      << "a passed step unlocks its own challenge whatever came before";
  EXPECT_TRUE(start->CanPlay);
  EXPECT_FALSE(after->CanPlay);

  step->MarkPassed("start");
  EXPECT_EQ(Walk(*start),
            (std::vector<std::string>{"0>start:alone", "1>fork", "2>after:left", "2>passed:right"}));
  EXPECT_TRUE(after->CanPlay);
}

TEST_F(RoadMap, ACycleEndsThePathWhereItComesBack) {
  BaseChallenge* second = data_.Challenge("second", {});
  BaseChallenge* start = data_.Challenge("start", {}, {second});
  BaseChallenge* side = data_.Challenge("side", {}, {start});
  second->nextChallenges = {start, side};
  EXPECT_EQ(Walk(*start), (std::vector<std::string>{"0>start:alone", "1>second:alone:locked", "2>fork",
                                                    "3>side:right:locked"}));
  // A challenge reached along two paths that do not loop has a cell on each.
  BaseChallenge* shared = data_.Challenge("shared", {});
  BaseChallenge* one = data_.Challenge("one", {}, {shared});
  BaseChallenge* two = data_.Challenge("two", {}, {shared});
  EXPECT_EQ(Walk(*data_.Challenge("root", {}, {one, two})),
            (std::vector<std::string>{"0>root:alone", "1>fork", "2>one:left:locked", "3>shared:alone:locked",
                                      "2>two:right:locked", "5>shared:alone:locked"}));
}

TEST_F(RoadMap, LongChainsDeepForksAndWideRepeatsStayBounded) {
  // Ten thousand challenges in a row: every one gets its cell.
  std::vector<BaseChallenge*> chain{data_.Challenge("n0", {})};
  for (int i = 1; i < 10000; ++i) {
    chain.push_back(data_.Challenge("n" + std::to_string(i), {}));
    chain[i - 1]->nextChallenges.emplace_back(chain[i]);
  }
  EXPECT_EQ(Walk(*chain.front()).size(), 10000u);

  // Forks inside forks end at the depth limit.
  BaseChallenge* deepest = data_.Challenge("leaf", {});
  BaseChallenge* level = deepest;
  for (int i = 0; i < 300; ++i)
    level =
        data_.Challenge("f" + std::to_string(i), {}, {level, data_.Challenge("x" + std::to_string(i), {})});
  int forks = 0;
  for (const std::string& made : Walk(*level)) forks += made.ends_with(">fork");
  EXPECT_EQ(forks, RoadMapWalk::kMaxForkDepth);

  // Each level forks to the same next challenge five times over: the cells would grow fivefold a level.
  BaseChallenge* wide = data_.Challenge("w", {});
  for (int i = 0; i < 12; ++i) {
    BaseChallenge* up = data_.Challenge("w" + std::to_string(i), {});
    for (int k = 0; k < 5; ++k) up->nextChallenges.emplace_back(wide);
    wide = up;
  }
  EXPECT_LE(Walk(*wide).size(), RoadMapWalk::kMaxCells * 2) << "forks aside, no more cells than the limit";
}

}  // namespace
}  // namespace tapline::testing
