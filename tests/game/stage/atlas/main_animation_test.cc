#include "game/stage/atlas/main_animation.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "tests/support/atlas_fixtures.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;
using testing::AtlasFixture;
using testing::AtlasInputs;

class MainAnimationTest : public engine::testing::WorldTest {
 protected:
  // A player on a fresh object, set up from a fixture export with sprites A, B and C.
  MainAnimation* Load(const std::string& animation, engine::Status* status = nullptr) {
    inputs_ = std::make_unique<AtlasInputs>(std::vector<std::string>{"A", "B", "C"}, AtlasFixture(animation),
                                            AtlasFixture("mira_spritemap.json"));
    auto* player = GameObject::Create("Figure")->AddComponent<MainAnimation>();
    engine::Status result = inputs_->InitInto(*player);
    if (status)
      *status = result;
    else
      EXPECT_TRUE(result) << result.ErrorMessage();
    return player;
  }
  static const TimelineObjectState& State(const MainAnimation& player, const std::string& name) {
    static const TimelineObjectState kMissing;
    auto found = player.LayerStateObjDICT.find(name);
    EXPECT_NE(found, player.LayerStateObjDICT.end()) << name;
    return found == player.LayerStateObjDICT.end() ? kMissing : *found->second;
  }

  std::unique_ptr<AtlasInputs> inputs_;
};

TEST_F(MainAnimationTest, BothKeySetsFlattenToTheReviewedTables) {
  for (const char* fixture : {"mira_long", "orin_short"}) {
    SCOPED_TRACE(fixture);
    MainAnimation* player = Load(std::string(fixture) + ".json");
    testing::ExpectMatchesGolden(testing::AtlasStatesJson(*player), std::string(fixture) + ".golden.json");
  }
}

}  // namespace
}  // namespace tapline
