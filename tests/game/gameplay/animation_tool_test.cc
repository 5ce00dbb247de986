/*
 * Runs AnimationTool against a game put together by hand and checks what each operation changes
 * there. The MappingNote tests use a real chart and read the notes and rules afterwards; the
 * ToolCallTest ones call operations by name and compare the text lines a recording controller
 * kept, or the fields and transforms the tool wrote. The tool is handed no game in either setting:
 * GameStatic's gameController is the link, and clearing it turns the tested operations into
 * no-ops.
 */
#include "game/gameplay/animation_tool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/stage/map_data.h"
#include "tests/game/chart/chart_test_support.h"
#include "tests/game/gameplay/animation_tool_test_support.h"

namespace tapline {
namespace {

// Type 2 is what moves a matching note to the player's side, seen as mustHitSection turning true.
// Tests overwrite it with 4 to get a rule that still matches but leaves the side alone.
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
  // The order matters: the mapping and the chart text must be on the stage before Init, which is
  // given that stage. No runtime rule exists yet, so both notes start on the opponent's side, and
  // script_ has no effect until a test passes it to MappingNote.
  AnimationToolTest() {
    mapping_.isConvertDvToOpId4_7 = false;
    mapping_.isConvertOpToDvId4_7 = false;
    stage_ = engine::GameObject::Create("stage")->AddComponent<MapData>();
    stage_->noteMappingData = &mapping_;
    chartText_ = testing::TextOf("chart", testing::CompactChart(R"({"h1": 1, "b1": 1}, {"h1": 1, "b1": 2})"));
    stage_->noteDatas = {engine::Ref<engine::TextAsset>(chartText_.get())};
    chart_ = NewChart();
    EXPECT_TRUE(chart_->Init("song", "song", stage_).Ok());

    // Kept inactive so only its fields take part.
    engine::GameObject* game = engine::GameObject::Create("game");
    game->SetActive(false);
    game_ = game->AddComponent<GameController>();
    game_->musicController = game->AddComponent<MusicController>();
    // The chart hangs off the music controller and the stage off the game controller, so a fixture
    // lacking either link would leave MappingNote without its notes or its rules.
    game_->musicController->levelData = chart_;
    game_->mapData = stage_;
    holder_ = engine::GameObject::Create("holder")->AddComponent<GameStatic>();
    holder_->gameController = game_;
    tool_ = engine::GameObject::Create("tool")->AddComponent<AnimationTool>();
    script_.list = {ToPlayerSide(1)};
  }

  NoteMappingData mapping_;
  // The rules in force point at the items of this list instead of copying them, as the address
  // comparisons below show. Resizing the list after MappingNote would therefore pull the rule from
  // under the chart.
  NoteMappingData script_;
  // The stage holds just a reference taken from this pointer, so the fixture has to keep the text
  // alive.
  std::unique_ptr<engine::TextAsset> chartText_;
  MapData* stage_ = nullptr;
  LevelData* chart_ = nullptr;
  GameController* game_ = nullptr;
  GameStatic* holder_ = nullptr;
  AnimationTool* tool_ = nullptr;
};

TEST_F(AnimationToolTest, MappingNotePutsTheRulesInForceAndPreparesTheChartAgain) {
  // isGenerate marks a note as already handed to play; the second note stays unmarked, so one call
  // shows both outcomes.
  chart_->boxes[0].isGenerate = true;
  tool_->MappingNote(&script_);
  ASSERT_EQ(mapping_.listRuntime.size(), 1u);
  EXPECT_EQ(mapping_.listRuntime[0].Get(), &script_.list[0]) << "the script's own rule";
  EXPECT_TRUE(chart_->boxes[1].mustHitSection) << "a note still to come moves to the player's side";
  EXPECT_EQ(chart_->boxes[1].mappingItem.Get(), &script_.list[0]);
  EXPECT_FALSE(chart_->boxes[0].mustHitSection) << "a note handed to play stays";
  EXPECT_FALSE(chart_->boxesOriginal[1].mustHitSection) << "the notes as read stay";
}

// Two properties of the rule list are pinned here: rules are tried from the front, and a new rule
// takes an old one's place only when both would match the same notes by id, tag and note type.
TEST_F(AnimationToolTest, MappingNoteReplacesTheRuleItMatchesButAnEarlierRuleForEveryNoteStillWins) {
  NoteMappingData everyNote;
  everyNote.list = {ToPlayerSide(NoteMappingData::ID_FOR_ALL_NOTE)};
  everyNote.list[0].mappingNoteType = 4;  // keeps the side
  mapping_.AddRuntimeRules(everyNote);
  tool_->MappingNote(&script_);
  ASSERT_EQ(mapping_.listRuntime.size(), 2u) << "another id: both in force, the script's behind";
  EXPECT_FALSE(chart_->boxes[1].mustHitSection) << "the first matching rule decides";
  EXPECT_EQ(chart_->boxes[1].mappingItem.Get(), &everyNote.list[0]);

  NoteMappingData earlier;
  earlier.list = {ToPlayerSide(1)};
  // The two rules now differ in mappingNoteType alone, 4 against 2. The list still ends with one
  // entry, so that field is not part of what makes rules equal.
  earlier.list[0].mappingNoteType = 4;
  mapping_.listRuntime.clear();
  mapping_.AddRuntimeRules(earlier);
  // The note still carries everyNote's rule from the first half. Its move to the player's side
  // shows that preparing the chart again does not hold on to an earlier match.
  tool_->MappingNote(&script_);
  ASSERT_EQ(mapping_.listRuntime.size(), 1u) << "same id, tag and note type: replaced";
  EXPECT_EQ(mapping_.listRuntime[0].Get(), &script_.list[0]);
  EXPECT_TRUE(chart_->boxes[1].mustHitSection);
}

// One way to take away something MappingNote needs. The set function runs on the finished fixture
// and is a plain function pointer, so a case's lambda cannot capture anything.
struct GateCase {
  const char* name;
  bool withAsset;
  void (*set)(GameStatic& holder, GameController& game, MapData& stage);
};

// WithParamInterface adds the parameter without a second Test base, which the fixture already
// brings. The leading :: is needed because plain testing means tapline::testing here.
class AnimationToolGate : public AnimationToolTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AnimationToolGate, MappingNoteChangesNothing) {
  GetParam().set(*holder_, *game_, *stage_);
  tool_->MappingNote(GetParam().withAsset ? &script_ : nullptr);
  EXPECT_TRUE(mapping_.listRuntime.empty());
  // The side alone would not prove that no rule was applied, since a matching rule may keep it;
  // hence the look at isMapped too.
  for (const BoxBaseData& note : chart_->boxes) {
    EXPECT_FALSE(note.mustHitSection);
    EXPECT_FALSE(note.isMapped);
  }
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters, digits or underscores.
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

using ToolCallTest = testing::AnimationToolWorld;

TEST_F(ToolCallTest, TextsReachTheControllerWithTheirFieldsOrTheDefaults) {
  struct Row {
    const char* operation;
    const char* text;
    const char* call;  // empty: nothing reaches the controller
    // Compared for every row, so false also demands that no error is logged: "big:slow:bouncy" has
    // to fall back to the defaults silently.
    bool logged = false;
  };
  // Fields are split at colons, under two policies. Operations with an ease replace a missing or
  // unreadable field by its default (zoom 1, 0 seconds, Linear); the others need their fields, and
  // log an error and drop the call otherwise. Ease names are case-sensitive, and a number picks an
  // ease by value. AddCameraHudZoom54 skips its second field, so "0.2:0.5" gives 0 seconds. A
  // shake needs both fields, though the second may be empty.
  const Row rows[] = {
      {"SetCameraZoom", "1.5", "SetCameraZoom 1.5 0 Linear"},
      {"SetCameraZoom", ":2:OutQuad", "SetCameraZoom 1 2 OutQuad"},
      {"SetCameraZoom", "big:slow:bouncy", "SetCameraZoom 1 0 Linear"},
      {"SetCameraZoom", "", "SetCameraZoom 1 0 Linear"},
      {"SetCameraZoom", "2:1:outquad", "SetCameraZoom 2 1 Linear"},
      {"SetCameraZoom", "2:1:26", "SetCameraZoom 2 1 InBack"},
      {"SetCameraZoom", "2:1:23", "SetCameraZoom 2 1 InElastic"},
      {"SetCameraZoom", "1.5:0.5:OutQuad", "SetCameraZoom 1.5 0.5 OutQuad"},
      {"SetCameraHudZoom54", "0.8::InOutSine", "SetCameraHudZoom54 0.8 0 InOutSine"},
      {"AddCameraHudZoom54", "0.2:9:0.5:OutBack", "AddCameraHudZoom55 0.2 0.5 OutBack"},
      {"AddCameraHudZoom54", "0.2:9:0.5", "AddCameraHudZoom55 0.2 0.5 Linear"},
      {"AddCameraHudZoom54", "0.2:0.5", "AddCameraHudZoom55 0.2 0 Linear"},
      {"ChangeScrollSpeed", "1.5:2", "ChangeScrollSpeed 1.5 2"},
      {"ChangeScrollSpeed", "1.5", "", true},
      {"ChangeScrollSpeed", "1.5:soon", "", true},
      {"AddScrollSpeed", "-0.5:0", "AddScrollSpeed -0.5 0"},
      {"SetMapZoom", "0.2:1", "SetMapZoom 0.2 1"},
      {"SetMapZoom", ":1", "", true},
      {"SetMainCamZoom46", "4:0.5", "SetMainCamZoom46 4 0.5"},
      {"AddCameraZoom55", "0.1:0.05:0.3", "AddCameraZoom 0.1 0.05 0.3"},
      {"AddCameraZoom55", "0.1:0.05", "", true},
      {"ScreenShakePosition", "0.5,1:0.2,0.1", "ScreenShake [0.5,1] [0.2,0.1] 100"},
      {"ScreenShakeRotation", "0.5,1:", "ScreenShake [0.5,1] [] 010"},
      {"ScreenShakeScale", "0.5,1:0.2,0.1:x", "ScreenShake [0.5,1] [0.2,0.1] 001"},
      {"ScreenShakePosition", "0.5,1", "", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.operation) + " \"" + row.text + "\"");
    game_->calls.clear();
    engine::LogCapture log;
    // True even for a refused text: the result tells that the operation was found and run, and a
    // refusal shows in the log alone.
    EXPECT_TRUE(Call(row.operation, row.text));
    EXPECT_EQ(game_->calls, *row.call ? std::vector<std::string>{row.call} : std::vector<std::string>{});
    EXPECT_EQ(log.Contains(std::string(row.operation) + ": ", engine::LogLevel::kError), row.logged);
  }
}

TEST_F(ToolCallTest, WithoutARunningGameTheTextsChangeNothing) {
  // game_ still points at the spy, so its record can be read after the tool has lost its way to
  // it.
  engine::GameObject::Find("GameStatic")->GetComponent<GameStatic>()->gameController = nullptr;
  for (const char* operation :
       {"SetCameraZoom", "ChangeScrollSpeed", "ScreenShakePosition", "AddCameraHudZoom54"})
    EXPECT_TRUE(Call(operation, "1:1:Linear")) << operation;
  EXPECT_TRUE(game_->calls.empty());
}

TEST_F(ToolCallTest, FocusCharacterTakesTheCompanionTheMainPlayerOrTheOpponent) {
  // Zero is the companion whether or not sides are swapped, 1 the main player, and other numbers,
  // negative ones included, the opponent. A swap exchanges the last two: 1 then gives Orin and 7
  // gives Mira.
  const struct {
    int who;
    bool swapped;
    const char* call;
  } rows[] = {{0, false, "FocusCharacter Lumi"}, {1, false, "FocusCharacter Mira"},
              {7, false, "FocusCharacter Orin"}, {-1, false, "FocusCharacter Orin"},
              {0, true, "FocusCharacter Lumi"},  {1, true, "FocusCharacter Orin"},
              {7, true, "FocusCharacter Mira"}};
  for (const auto& row : rows) {
    level_->isSwapCharacter = row.swapped;
    game_->calls.clear();
    EXPECT_TRUE(Call("FocusCharacter", row.who));
    EXPECT_EQ(game_->calls, std::vector<std::string>{row.call}) << row.who << " swapped " << row.swapped;
  }
}

TEST_F(ToolCallTest, CameraSpeedAndFollowTimeAreSetAddedAndReset) {
  Call("SetCameraSpeed55", 2.0f);
  Call("AddCameraSpeed55", 0.5f);
  EXPECT_FLOAT_EQ(game_->cameraSpeed, 2.5f);
  // Reset writes 0.5 outright; undoing the last addition would have left 2.
  Call("ResetCameraSpeed55");
  EXPECT_FLOAT_EQ(game_->cameraSpeed, 0.5f);
  Call("UnFocusGameObjectIn", 3.0f);
  EXPECT_FLOAT_EQ(game_->focusObjectHoldTime, 3);
}

TEST_F(ToolCallTest, AKeyObjectMovesTurnsTheShortWayAndSizesTheMainCamera) {
  engine::Camera* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(5);
  game_->mainCamera = camera;
  engine::Transform* key = engine::GameObject::Create("Key")->GetTransform();
  // The key's transform encodes the target: position and rotation are copied, scale y becomes the
  // orthographic size (5 to 3 here) and scale z the duration.
  key->SetLocalPosition({1, 2, -10});
  key->SetLocalEulerAngles({0, 0, -20});
  key->SetLocalScale({1, 3, 1});  // z: one second

  EXPECT_TRUE(Call("SetMainCamZoom46", key->GetGameObject()));
  // Thirty steps land inside the move, and the forty after it run past its end. From 0 to -20
  // degrees, read as 340, the short way passes through values just below 360.
  Step(30);
  const float midway = camera->GetTransform()->LocalEulerAngles().z;
  EXPECT_GT(midway, 340) << "turns back through 360, not forward through 180";
  EXPECT_LT(midway, 360);
  Step(40);
  EXPECT_EQ(camera->GetTransform()->LocalPosition(), engine::Vector3(1, 2, -10));
  EXPECT_NEAR(camera->GetTransform()->LocalEulerAngles().z, 340, 1e-3f);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 3);
  EXPECT_TRUE(game_->calls.empty()) << "the key form does not go through the controller's zoom";
}

TEST_F(ToolCallTest, RandomPlacementStaysInsideTheBox) {
  // A fixed seed makes the draws the same in each run, so a failure can be repeated.
  engine::Random::InitState(7);
  engine::Transform* t = tool_->GetTransform();
  for (int i = 0; i < 50; ++i) {
    Call("RandomPosition", "0,0,0:1,2,3");
    const engine::Vector3 p = t->Position();
    ASSERT_TRUE(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 2 && p.z >= 0 && p.z <= 3) << i;
  }
  Call("RandomRotation", "0,0,10:0,0,80");
  // The angle is read after a step, unlike the position, which is checked right after its call.
  Step();
  const float z = t->EulerAngles().z;
  EXPECT_TRUE(z >= 10 - 1e-3f && z <= 80 + 1e-3f) << z;

  // This point lies outside the box on each axis, so any placement by the two malformed texts
  // would show. A missing corner is ignored quietly, while a corner short of a number logs an
  // error.
  t->SetPosition({5, 5, 5});
  engine::LogCapture log;
  Call("RandomPosition", "0,0,0");
  EXPECT_TRUE(log.Lines().empty()) << "one corner only: nothing";
  Call("RandomPosition", "0,0:1,2,3");
  EXPECT_TRUE(log.Contains("RandomPosition: ", engine::LogLevel::kError));
  EXPECT_EQ(t->Position(), engine::Vector3(5, 5, 5));
}

}  // namespace
}  // namespace tapline
