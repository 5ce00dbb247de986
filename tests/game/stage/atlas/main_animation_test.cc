/*
 * Checks how a player is set up from a timeline export, a sprite map and a list of sprites. Tests
 * build the inputs from fixture files or inline JSON, run them into a fresh player and read the
 * per-frame tables in LayerStateObjDICT. They cover the choice between long and short keys, which
 * frames share a record, loops that cannot advance, and the errors and limits that stop set-up
 * while keeping what was built before.
 */
#include "game/stage/atlas/main_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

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
    // A caller that passes a status takes over the check; without one, a failed set-up is reported
    // here.
    if (status)
      *status = result;
    else
      EXPECT_TRUE(result) << result.ErrorMessage();
    // The player is returned even when set-up failed, so a test can look at what was built up to
    // the error.
    return player;
  }
  // Finds an object's tables by key. An unknown name fails the test but still yields a reference
  // to a shared empty state, so the caller's later reads do not go through the end iterator. Reads
  // with at() on that empty state throw.
  static const TimelineObjectState& State(const MainAnimation& player, const std::string& name) {
    static const TimelineObjectState kMissing;
    auto found = player.LayerStateObjDICT.find(name);
    EXPECT_NE(found, player.LayerStateObjDICT.end()) << name;
    return found == player.LayerStateObjDICT.end() ? kMissing : *found->second;
  }

  // A player set up from an export written inline; sprites A, B and C, B marked rotated.
  MainAnimation* LoadText(const std::string& animation, engine::Status* status = nullptr,
                          AtlasLimits limits = {}) {
    inputs_ = std::make_unique<AtlasInputs>(std::vector<std::string>{"A", "B", "C"}, animation,
                                            AtlasFixture("mira_spritemap.json"));
    auto* player = GameObject::Create("Figure")->AddComponent<MainAnimation>();
    // Set-up reads the limits, so they have to be in place before InitInto runs.
    player->limits = limits;
    engine::Status result = inputs_->InitInto(*player);
    if (status)
      *status = result;
    else
      EXPECT_TRUE(result) << result.ErrorMessage();
    return player;
  }

  // Each load replaces these inputs and frees the earlier ones, so finish with one player's
  // sprites before loading the next. The second set-up attempt further down reuses the latest
  // inputs.
  std::unique_ptr<AtlasInputs> inputs_;
};

// A long-key export with a root named Main.
std::string LongExport(const std::string& layers, const std::string& symbols = "") {
  // Both arguments are pasted in as the contents of a JSON list, so they may be empty or hold
  // several objects separated by commas.
  return R"({"ANIMATION": {"SYMBOL_name": "Main", "TIMELINE": {"LAYERS": [)" + layers +
         R"(]}}, "SYMBOL_DICTIONARY": {"Symbols": [)" + symbols + R"(]}, "metadata": {"framerate": 24}})";
}
// Has the same shape, root name and frame rate as the long-key helper, so object names such as
// MainL_S1 are built alike for both.
std::string ShortExport(const std::string& layers, const std::string& symbols = "") {
  return R"({"AN": {"SN": "Main", "TL": {"L": [)" + layers + R"(]}}, "SD": {"S": [)" + symbols +
         R"(]}, "MD": {"FRT": 24}})";
}
const char* const kIdentity = "[1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]";

TEST_F(MainAnimationTest, BothKeySetsFlattenToTheReviewedTables) {
  // Each fixture has a golden file of its own, so a change in how one key set is read shows up
  // under that fixture's trace.
  for (const char* fixture : {"mira_long", "orin_short"}) {
    SCOPED_TRACE(fixture);
    MainAnimation* player = Load(std::string(fixture) + ".json");
    testing::ExpectMatchesGolden(testing::AtlasStatesJson(*player), std::string(fixture) + ".golden.json");
  }
}

TEST_F(MainAnimationTest, TheKeySetIsDecidedOnceAndDurationsActAsMinimums) {
  // A TIMELINE makes the whole file long-keyed: the short members beside it are not read.
  MainAnimation* player =
      LoadText(R"({"ANIMATION": {"SYMBOL_name": "Main", "SN": "Other", "TIMELINE": {"LAYERS": [
      {"Layer_name": "L", "LN": "Short", "LayerDuration": 20, "Frames": [
        {"index": 10, "duration": 5, "elements": [{"ATLAS_SPRITE_instance": {"name": "A"}}]}]},
      {"Layer_name": "M", "Frames": [{"index": 10, "duration": 5}]}]}}})");
  EXPECT_FALSE(player->useShortKeys);
  // The short members are decoys: reading them would name the root Other and the layer Short.
  EXPECT_EQ(player->mainGameObject->name, "Main");
  EXPECT_TRUE(player->LayerStateObjDICT.contains("MainL"));
  EXPECT_EQ(player->MainTimeline().LAYERS[0].LayerDuration, 20) << "a stored duration stays";
  // No duration is stored here, so it comes from the end of the last keyframe: 10 + 5 = 15. The
  // first layer's keyframe also ends at 15, below its stored 20.
  EXPECT_EQ(player->MainTimeline().LAYERS[1].LayerDuration, 15);
  // The timeline takes its longest layer, the larger of 20 and 15.
  EXPECT_EQ(player->MainTimeline().TimelineDuration, 20);
  EXPECT_EQ(player->GetScaling(), (engine::Vector3{0, 0, 0})) << "no main-timeline transform";

  MainAnimation* shortKeys = Load("orin_short.json");
  EXPECT_TRUE(shortKeys->useShortKeys);
  EXPECT_EQ(shortKeys->framerate, 12);
  EXPECT_EQ(shortKeys->MainTimeline().TimelineDuration, 6);
  EXPECT_EQ(shortKeys->GetScaling(), (engine::Vector3{0, 1, 1})) << "a zero first row";
  EXPECT_EQ(shortKeys->mainMatrix->m11, 2);
}

TEST_F(MainAnimationTest, LongKeySpansShareTheFilesRecordsAndNestedInstancesTheOwnersColours) {
  MainAnimation* player = LoadText(LongExport(
      R"({"Layer_name": "L", "Frames": [{"index": 0, "duration": 3, "elements": [{"SYMBOL_Instance": {
          "SYMBOL_name": "Box", "symbolType": "graphic", "loop": "loop", "firstFrame": 1,
          "color": {"mode": "Alpha", "alphaMultiplier": 0.3},
          "Matrix3D": {"m00": 2, "m11": 1, "m22": 1, "m33": 1},
          "DecomposedMatrix": {"Position": {"x": 1, "y": 2, "z": 0}, "Rotation": {"x": 0, "y": 0, "z": 0},
                               "Scaling": {"x": 2, "y": 1, "z": 1}}}}]}]})",
      R"({"SYMBOL_name": "Box", "TIMELINE": {"LAYERS": [{"Layer_name": "In", "Frames": [
          {"index": 0, "duration": 3, "elements": [
            {"SYMBOL_Instance": {"SYMBOL_name": "Dot", "symbolType": "graphic", "loop": "loop"}},
            {"ATLAS_SPRITE_instance": {"name": "A"}}]}]}]}},
         {"SYMBOL_name": "Dot", "TIMELINE": {"LAYERS": []}})"));
  // Keys grow along the nesting: root Main, layer L, then the instance Box1. The inner layer In
  // and what it places extend the same text.
  const TimelineObjectState& box = State(*player, "MainL_Box1");
  ASSERT_EQ(box.decomposedMatrices.size(), 3u);
  // These are pointers, so equality means one shared object: changing the record through frame 0
  // would change frames 1 and 2 as well.
  EXPECT_EQ(box.decomposedMatrices.at(0), box.decomposedMatrices.at(2)) << "one record for the whole span";
  EXPECT_EQ(box.matrices.at(0), box.matrices.at(1));
  EXPECT_EQ(box.decomposedMatrices.at(1)->Scaling, (engine::Vector3{2, 1, 1}));
  // The pointer is followed here to compare values, while the next line compares the pointers
  // themselves: equal contents, separate records.
  EXPECT_EQ(*box.colorTransforms.at(0), (AnimateColorTransform{{1, 1, 1, 0.3f}, {0, 0, 0, 0}}));
  EXPECT_NE(box.colorTransforms.at(0), box.colorTransforms.at(1)) << "an effect is made afresh per frame";

  // Inside an instance with an effect, an instance without one and a sprite hold its very records.
  const TimelineObjectState& dot = State(*player, "MainL_Box1In_Dot1");
  const TimelineObjectState& sprite = State(*player, "MainL_Box1In_A1A");
  for (int f = 0; f < 3; ++f) {
    // Neither child has an effect of its own, so there is nothing to blend and the owner's record
    // for the same frame is passed down without a copy.
    EXPECT_EQ(dot.colorTransforms.at(f), box.colorTransforms.at(f)) << f;
    EXPECT_EQ(sprite.colorTransforms.at(f), box.colorTransforms.at(f)) << f;
  }
}

TEST_F(MainAnimationTest, AShortKeyMatrixIsReadAfreshForEveryFrame) {
  MainAnimation* player = LoadText(ShortExport(
      std::string(R"({"LN": "L", "FR": [{"I": 0, "DU": 2, "E": [{"SI": {"SN": "S", "IN": "x", "M3D": )") +
          "[1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 7, 0, 1]" + R"(}}]}]})",
      R"({"SN": "S", "TL": {"L": []}})"));
  const TimelineObjectState& s = State(*player, "MainL_Sx1");
  ASSERT_EQ(s.matrices.size(), 2u);
  // Unlike a long-key span, the two frames hold separate records, though both come from the same
  // sixteen numbers.
  EXPECT_NE(s.matrices.at(0), s.matrices.at(1));
  // The numbers fill the matrix row by row, four to a row, so the thirteenth and fourteenth, 5 and
  // 7, land in m30 and m31 and come out as the position.
  EXPECT_EQ(s.matrices.at(1)->m30, 5);
  EXPECT_EQ(s.matrices.at(1)->m31, 7);
  EXPECT_EQ(s.decomposedMatrices.at(0)->Position, (engine::Vector3{5, 7, 0}));
}

// A loop whose repetition advances no frame ends, as a movie clip that cannot advance does (the fixture's
// Stuck layer); a first placement of no length places nothing.
TEST_F(MainAnimationTest, AGraphicLoopThatCannotAdvanceEnds) {
  // The span is 8 frames long and each symbol fails to fill it in its own way: Flat has a keyframe
  // of duration 0, Late starts at frame 9 of a 3-frame timeline, and None has no layers. A loop
  // that only waited for the span to fill would never end.
  MainAnimation* player = LoadText(LongExport(
      R"({"Layer_name": "L", "Frames": [{"duration": 8, "elements": [
          {"SYMBOL_Instance": {"SYMBOL_name": "Flat", "symbolType": "graphic", "loop": "loop", "firstFrame": 1}},
          {"SYMBOL_Instance": {"SYMBOL_name": "Late", "symbolType": "graphic", "loop": "loop", "firstFrame": 9}},
          {"SYMBOL_Instance": {"SYMBOL_name": "None", "symbolType": "graphic", "loop": "loop"}}]}]})",
      R"({"SYMBOL_name": "Flat", "TIMELINE": {"LAYERS": [{"Layer_name": "F", "Frames": [
          {"index": 0, "duration": 0, "elements": [{"ATLAS_SPRITE_instance": {"name": "A"}}]}]}]}},
         {"SYMBOL_name": "Late", "TIMELINE": {"LAYERS": [{"Layer_name": "F", "Frames": [
          {"index": 0, "duration": 3, "elements": [{"ATLAS_SPRITE_instance": {"name": "B"}}]}]}]}},
         {"SYMBOL_name": "None", "TIMELINE": {"LAYERS": []}})"));
  EXPECT_TRUE(State(*player, "MainL_Flat1F").childNames.empty());
  // The instance itself is still placed on all 8 frames; only the contents of its layer are
  // missing.
  EXPECT_EQ(State(*player, "MainL_Late1").sortingOrders.size(), 8u);
  EXPECT_TRUE(State(*player, "MainL_Late1F").childNames.empty()) << "a first frame past the keyframes";
  EXPECT_EQ(State(*player, "MainL_None1").childNames.size(), 0u);
}

// One bad export. The message is a part of the expected error, not its full text, so a case can
// name just the point that matters.
struct FailureCase {
  const char* name;
  std::string animation;
  const char* message;
};

// Each bad export stops set-up with a logged error that names the file and the point; what was built
// before it stays.
TEST_F(MainAnimationTest, BadExportsFailInitWithTheFileAndThePoint) {
  // Cases put this sprite after the failing symbol. Elements are laid out from the last to the
  // first, so it is already in the tables when the error stops set-up.
  const std::string sprite = R"({"ATLAS_SPRITE_instance": {"name": "A"}})";
  const std::vector<FailureCase> cases = {
      {"not JSON", "{\"ANIMATION\": ", "malformed JSON"},
      {"a wrong kind of value",
       R"({"ANIMATION": {"TIMELINE": {"LAYERS": [{"Frames": [{"index": "soon"}]}]}}})",
       "LAYERS[0].Frames[0].index"},
      {"a short matrix of 15 numbers",
       ShortExport(R"({"LN": "L", "FR": [{"I": 0, "DU": 1, "E": [{"SI": {"SN": "S", "M3D": [1, 0, 0, 0, 0, 1,
           0, 0, 0, 0, 1, 0, 0, 0, 0]}}]}]})",
                   R"({"SN": "S"})"),
       "'MainL_S1': M3D holds 15 numbers, not 16"},
      {"a clipping mask that comes later",
       LongExport(
           R"({"Layer_name": "Art", "Clipped_by": "Mask"}, {"Layer_name": "Mask", "Layer_type": "Clipper"})"),
       "layer 'MainArt' is clipped by 'MainMask', which is not an earlier layer"},
      {"a symbol missing from the dictionary",
       LongExport(R"({"Layer_name": "L", "Frames": [{"duration": 1, "elements": [
           {"SYMBOL_Instance": {"SYMBOL_name": "Ghost", "symbolType": "graphic"}}, )" +
                  sprite + "]}]}"),
       "'MainL_Ghost1' places symbol 'Ghost', which is not in the symbol dictionary"},
      {"a malformed tint",
       LongExport(R"({"Layer_name": "L", "Frames": [{"duration": 1, "elements": [
           {"SYMBOL_Instance": {"SYMBOL_name": "S", "color": {"mode": "Tint", "tintColor": "#FF80"}}}, )" +
                      sprite + "]}]}",
                  R"({"SYMBOL_name": "S"})"),
       "'MainL_S1': tint colour \"#FF80\""},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture for each case keeps a line logged by an earlier one from satisfying the
    // check below.
    engine::LogCapture log;
    engine::Status status = engine::OkStatus();
    MainAnimation* player = LoadText(c.animation, &status);
    ASSERT_FALSE(status);
    EXPECT_NE(status.ErrorMessage().find("timeline export 'Animation': "), std::string::npos)
        << status.ErrorMessage();
    EXPECT_NE(status.ErrorMessage().find(c.message), std::string::npos) << status.ErrorMessage();
    // The error has to arrive both ways, in the returned status and as a log line at error level.
    EXPECT_TRUE(log.Contains(c.message, engine::LogLevel::kError));
    // The sprite table is filled before the export is parsed, so even the case with malformed JSON
    // leaves all three sprites in it.
    EXPECT_EQ(player->spriteTable.size(), 3u) << "the sprite table built before stays";
  }
  // The sprite laid out before the missing symbol and the malformed tint stays.
  engine::Status status = engine::OkStatus();
  // Takes the last row, the malformed tint, so a case added to the list belongs before it.
  MainAnimation* player = LoadText(cases.back().animation, &status);
  // The layer and sprite names give the key MainLA; its one entry is for the single frame of the
  // keyframe.
  EXPECT_EQ(State(*player, "MainLA").spriteNames.size(), 1u);
}

TEST_F(MainAnimationTest, SpriteTableProblemsFailInSpriteSliceAndSoDoesASecondInit) {
  // An export without layers is enough, as each of these failures comes from the sprites or the
  // sprite map. In the third case an empty sprite list counts as an input that is not set.
  const std::string animation = LongExport("");
  for (const auto& [names, map, message] :
       std::vector<std::tuple<std::vector<std::string>, std::string, std::string>>{
           {{"A", "A"}, R"({"ATLAS": {"SPRITES": []}})", "two sprites are named 'A'"},
           {{"A"},
            R"({"ATLAS": {"SPRITES": [{"SPRITE": {"name": "Z", "rotated": true}}]}})",
            "sprite 'Z' is marked rotated, but no sprite has that name"},
           {{}, R"({"ATLAS": {}})", "must all be set"},
       }) {
    SCOPED_TRACE(message);
    AtlasInputs inputs(names, animation, map);
    auto* player = GameObject::Create("Figure")->AddComponent<MainAnimation>();
    engine::Status status = inputs.InitInto(*player);
    ASSERT_FALSE(status);
    EXPECT_NE(status.ErrorMessage().find(message), std::string::npos) << status.ErrorMessage();
  }
  MainAnimation* player = Load("mira_long.json");
  // The sprite map marks only B among these two, and the flag is kept with the sprite's entry in
  // the table.
  EXPECT_TRUE(player->spriteTable.at("B").rotated);
  EXPECT_FALSE(player->spriteTable.at("A").rotated);
  const size_t built = player->LayerStateObjDICT.size();
  // The first set-up left A in the table, so running the same inputs again fails on that name as a
  // duplicate.
  engine::Status again = inputs_->InitInto(*player);
  ASSERT_FALSE(again);
  EXPECT_NE(again.ErrorMessage().find("spritemap1': two sprites are named 'A'"), std::string::npos)
      << again.ErrorMessage();
  // The failure comes before any flattening, so the objects of the first set-up are neither
  // doubled nor dropped.
  EXPECT_EQ(player->LayerStateObjDICT.size(), built);
}

// Our bounds: a symbol that places itself, a span past the frame limit and an export whose tables would
// outgrow the entry limit each fail set-up instead of running on.
TEST_F(MainAnimationTest, RunawayExportsStopAtTheLimits) {
  // Adds the limits to a failure case, because the last case needs a bound of its own.
  struct LimitCase {
    FailureCase failure;
    AtlasLimits limits;
  };
  // Empty braces keep the default limits, which the expected messages show as 64 levels and
  // 1000000 frames. The last case repeats both and lowers only the entry limit. In the keyframe
  // case the third start would be 2000000000 + 2000000000 = 4000000000, more than a signed 32-bit
  // integer can hold, so the check has to come before such a sum is stored in one.
  const std::vector<LimitCase> cases = {
      {{"a symbol placing itself",
        LongExport(R"({"Layer_name": "L", "Frames": [{"duration": 1, "elements": [
           {"SYMBOL_Instance": {"SYMBOL_name": "Me", "symbolType": "movieclip"}}]}]})",
                   R"({"SYMBOL_name": "Me", "TIMELINE": {"LAYERS": [{"Layer_name": "L", "Frames": [
           {"index": 0, "duration": 1, "elements": [{"SYMBOL_Instance": {"SYMBOL_name": "Me", "symbolType": "movieclip"}}]}]}]}})"),
        "nests symbols deeper than 64 levels"},
       {}},
      {{"a span past the frame limit",
        LongExport(
            R"({"Layer_name": "L", "Frames": [{"duration": 2000000, "elements": [{"ATLAS_SPRITE_instance": {"name": "A"}}]}]})"),
        "'MainLA' is placed at frames 0 to 1999999, past the limit of 1000000"},
       {}},
      {{"a keyframe starting past the frame limit",
        LongExport(
            R"({"Layer_name": "L", "Frames": [{"duration": 2000000000}, {"duration": 2000000000}, {"duration": 1}]})"),
        "past the limit"},
       {}},
      // A lower entry limit keeps the test fast; the default one works the same way.
      {{"too many entries",
        LongExport(R"({"Layer_name": "L", "Frames": [{"duration": 900, "elements": [
           {"SYMBOL_Instance": {"SYMBOL_name": "Wide", "symbolType": "graphic", "loop": "loop"}}]}]})",
                   R"({"SYMBOL_name": "Wide", "TIMELINE": {"LAYERS": [{"Layer_name": "L", "Frames": [
           {"index": 0, "duration": 1, "elements": [{"ATLAS_SPRITE_instance": {"name": "A"}}, {"ATLAS_SPRITE_instance": {"name": "B"}}]}]}]}})"),
        "needs more than 4000 table entries"},
       {64, 1'000'000, 4000}},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.failure.name);
    engine::LogCapture log;
    engine::Status status = engine::OkStatus();
    LoadText(c.failure.animation, &status, c.limits);
    // Getting here is part of the check: a symbol that places itself would otherwise nest without
    // end.
    ASSERT_FALSE(status);
    EXPECT_NE(status.ErrorMessage().find(c.failure.message), std::string::npos) << status.ErrorMessage();
  }
}

}  // namespace
}  // namespace tapline
