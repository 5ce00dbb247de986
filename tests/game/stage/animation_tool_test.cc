/*
 * Checks how a script asset's note rules reach a running game: MappingNote fills the runtime list
 * of the stage's mapping and prepares the loaded chart again. The fixture links stage, chart,
 * game, holder and tool, and the parameterised cases each break one link, or pass no asset, and
 * expect the rules and notes to stay untouched.
 */
#include "game/stage/animation_tool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "game/chart/level_data.h"
#include "game/core/game_static.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/stage/map_data.h"
#include "tests/game/chart/chart_test_support.h"

namespace tapline {
namespace {

// Builds a rule for the given note id; type 2 is the one the tests see turn mustHitSection on.
NoteMappingItem ToPlayerSide(int id) {
  NoteMappingItem rule;
  rule.id = id;
  rule.mappingId = NoteMappingData::ID_FOR_ALL_NOTE;
  rule.mappingNoteType = 2;
  return rule;
}

// A running game on its own stage, with a chart of two opponent notes of lane 1 loaded on that stage.
class AnimationToolTest : public testing::ChartTest {
 protected:
  AnimationToolTest() {
    mapping_.isConvertDvToOpId4_7 = false;
    mapping_.isConvertOpToDvId4_7 = false;
    stage_ = engine::GameObject::Create("stage")->AddComponent<MapData>();
    stage_->noteMappingData = &mapping_;
    // chartText_ owns the asset that the stage refers to, which is why it is a member and not a
    // local of the constructor.
    chartText_ = testing::TextOf("chart", testing::CompactChart(R"({"h1": 1, "b1": 1}, {"h1": 1, "b1": 2})"));
    stage_->noteDatas = {engine::Ref<engine::TextAsset>(chartText_.get())};
    chart_ = NewChart();
    EXPECT_TRUE(chart_->Init("song", "song", stage_).Ok());

    // Kept inactive so only its fields take part.
    engine::GameObject* game = engine::GameObject::Create("game");
    // Switched off before the components are added, so neither is ever added to an active object.
    game->SetActive(false);
    game_ = game->AddComponent<GameController>();
    game_->musicController = game->AddComponent<MusicController>();
    game_->musicController->levelData = chart_;
    game_->mapData = stage_;
    // The tool is handed no game of its own; clearing the holder's gameController is enough to
    // make MappingNote do nothing.
    holder_ = engine::GameObject::Create("holder")->AddComponent<GameStatic>();
    holder_->gameController = game_;
    tool_ = engine::GameObject::Create("tool")->AddComponent<AnimationTool>();
    script_.list = {ToPlayerSide(1)};
  }

  NoteMappingData mapping_;
  // After a call the runtime list refers to elements of this asset's own list, so that list must
  // not grow or move afterwards.
  NoteMappingData script_;
  std::unique_ptr<engine::TextAsset> chartText_;
  MapData* stage_ = nullptr;
  LevelData* chart_ = nullptr;
  GameController* game_ = nullptr;
  GameStatic* holder_ = nullptr;
  AnimationTool* tool_ = nullptr;
};

TEST_F(AnimationToolTest, MappingNotePutsTheRulesInForceAndPreparesTheChartAgain) {
  // Only the first note is marked as handed to play, so a single call shows both outcomes.
  chart_->boxes[0].isGenerate = true;
  tool_->MappingNote(&script_);
  ASSERT_EQ(mapping_.listRuntime.size(), 1u);
  EXPECT_EQ(mapping_.listRuntime[0].Get(), &script_.list[0]) << "the script's own rule";
  EXPECT_TRUE(chart_->boxes[1].mustHitSection) << "a note still to come moves to the player's side";
  EXPECT_EQ(chart_->boxes[1].mappingItem.Get(), &script_.list[0]);
  EXPECT_FALSE(chart_->boxes[0].mustHitSection) << "a note handed to play stays";
  EXPECT_FALSE(chart_->boxesOriginal[1].mustHitSection) << "the notes as read stay";
}

struct GateCase {
  const char* name;
  bool withAsset;
  // A plain function pointer, so a case's lambda can capture nothing and works only through these
  // references.
  void (*set)(GameStatic& holder, GameController& game, MapData& stage);
};

class AnimationToolGate : public AnimationToolTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AnimationToolGate, MappingNoteChangesNothing) {
  GetParam().set(*holder_, *game_, *stage_);
  tool_->MappingNote(GetParam().withAsset ? &script_ : nullptr);
  // mapping_ belongs to the fixture, so it can still be read when the case has detached it from
  // the stage.
  EXPECT_TRUE(mapping_.listRuntime.empty());
  for (const BoxBaseData& note : chart_->boxes) {
    EXPECT_FALSE(note.mustHitSection);
    EXPECT_FALSE(note.isMapped);
  }
}

// GoogleTest builds test names from these strings, so each must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationToolGate,
    ::testing::Values(
        GateCase{"NoRunningGame", true,
                 [](GameStatic& holder, GameController&, MapData&) { holder.gameController = nullptr; }},
        GateCase{"StageOtherThanTheSongsOwn", true,
                 [](GameStatic&, GameController& game, MapData&) { game.isUseCustomMap = true; }},
        GateCase{"NoAsset", false, [](GameStatic&, GameController&, MapData&) {}},
        GateCase{"StageWithoutMapping", true,
                 [](GameStatic&, GameController&, MapData& stage) { stage.noteMappingData = nullptr; }}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapline
