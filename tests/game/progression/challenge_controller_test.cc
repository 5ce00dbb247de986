// The challenge records the result screens read, and the challenge screen's road map rebuilt on Show.
#include "game/progression/challenge_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/ui_text.h"
#include "game/progression/challenges/base_challenge.h"
#include "game/progression/challenges/challenge_road_map.h"
#include "game/storage/storage_registry.h"
#include "tests/game/achievements/challenge_test_data.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

// Passes live in PlayerPrefs, so they are wiped first; a pass left by another test would unlock
// rows here.
class ChallengeRecords : public engine::testing::WorldTest {
 protected:
  ChallengeRecords() { engine::PlayerPrefs::DeleteAll(); }

  ChallengeData data_;
};

// A challenge screen with an empty row container, a row prefab and a road map whose start is not
// set. The screen object stays inactive until its fields are filled, and Show turns it on.
class ChallengeScreen : public ChallengeRecords {
 protected:
  ChallengeScreen() {
    auto* object = engine::GameObject::Create("ChallengeScreen");
    object->SetActive(false);
    screen_ = object->AddComponent<ChallengeController>();
    screen_->rootContainer = engine::GameObject::Create("Rows")->GetTransform();
    auto* row = engine::GameObject::Create("Row");
    row->SetActive(false);
    screen_->singleChallengePrefab = row->AddComponent<engine::UiText>();
    map_ = data_.Make<ChallengeRoadMap>();
    screen_->challengeRoadMap = map_;
  }

  // Reads the text of each child in order, so the comparisons cover the order of the rows as well
  // as their wording.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    const engine::Transform* root = screen_->rootContainer.Get();
    for (int i = 0; i < root->ChildCount(); ++i)
      rows.push_back(root->GetChild(i)->GetGameObject()->GetComponent<engine::UiText>()->Text());
    return rows;
  }

  ChallengeController* screen_ = nullptr;
  ChallengeRoadMap* map_ = nullptr;
};

// The map runs from start to after, and from there to left and right. Show makes the start
// playable; each further challenge stays locked until the one before it has a passed step.
TEST_F(ChallengeScreen, ShowRebuildsTheMapFromTheStoredPasses) {
  BaseChallenge* left = data_.Challenge("left", {data_.Step("l1")});
  BaseChallenge* right = data_.Challenge("right", {data_.Step("r1")});
  BaseChallenge* after = data_.Challenge("after", {data_.Step("a1")}, {left, right});
  BaseChallenge* start = data_.Challenge("start", {data_.Step("s1"), data_.Step("s2")}, {after});
  map_->start = start;

  screen_->Show();
  Step();
  EXPECT_TRUE(screen_->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(start->CanPlay);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"start\n  s1\n  s2", "after (locked)\n  a1",
                                              "left (locked)\n  l1", "right (locked)\n  r1"}));

  // Only s2 of start is passed and s1 is not, yet that one step is enough to open after. Nothing
  // in after is passed, so left and right remain locked.
  StorageRegistry::Instance().Challenges().SetPassed("start", "s2");
  screen_->Show();
  Step();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"start\n  s1\n  s2 - passed", "after\n  a1",
                                              "left (locked)\n  l1", "right (locked)\n  r1"}))
      << "the old rows are gone; the passed step opens the next challenge";
}

TEST_F(ChallengeScreen, ALoopInTheMapEndsThatPath) {
  BaseChallenge* second = data_.Challenge("second", {});
  BaseChallenge* start = data_.Challenge("start", {}, {second});
  // Closes the loop once both exist. The walk goes start, second, and then meets start again,
  // where it must stop: two rows, not an endless list.
  second->nextChallenges.emplace_back(start);
  map_->start = start;
  screen_->Show();
  Step();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"start", "second (locked)"}));
}

// `start` was never set, so Show has no challenge to begin with; it still has to open the screen
// and must add no rows.
TEST_F(ChallengeScreen, WithoutAStartChallengeTheMapIsEmpty) {
  screen_->Show();
  Step();
  EXPECT_TRUE(screen_->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(Rows().empty());
}

}  // namespace
}  // namespace tapline::testing
