/*
 * Checks how NoteMappingData rules are found, applied to notes and merged at run time, and how the
 * stage uses them while a chart loads and plays. A rule is looked up by note id, tag and side,
 * with run-time rules ahead of the asset's own list, and ApplyTo then rewrites the note.
 * References lead back to the asset that owns the rule, so edits to that asset show through and
 * its destruction empties them. The ChartMapping fixture connects a mapping to a stage and loads
 * charts on it, while the last tests cover reading the asset from JSON and choosing note
 * templates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/data_assets.h"
#include "engine/data/json_value.h"
#include "game/catalogue/level_controller.h"
#include "game/chart/note_mapping_data.h"
#include "game/core/game_config.h"
#include "game/gameplay/level_data.h"
#include "game/stage/map_data.h"
#include "tests/game/chart/chart_test_support.h"

namespace tapline {
namespace {

// Has two uses: as a rule's id it matches any note, and as its mappingId it leaves the note's id
// as it is.
constexpr int kAll = NoteMappingData::ID_FOR_ALL_NOTE;

// The first three arguments say which notes the rule matches, the last three what it writes to
// them.
NoteMappingItem Rule(int id, std::string tag, int noteType, int mappingId, std::string mappingTag,
                     int mappingNoteType) {
  NoteMappingItem rule;
  rule.id = id;
  rule.tag = std::move(tag);
  rule.noteType = noteType;
  rule.mappingId = mappingId;
  rule.mappingTag = std::move(mappingTag);
  rule.mappingNoteType = mappingNoteType;
  return rule;
}

struct FindCase {
  const char* name;
  int id;
  const char* tag;
  bool player;
  int expectedMappingId;  // 0: no rule
};

class ChartMappingFind : public ::testing::TestWithParam<FindCase> {};

// In a rule, noteType 0 matches both sides, 1 the opponent and 2 the player; 3 matches neither. Id
// 1 on the opponent's side therefore passes over the first rule and takes 12. Tag "T" finds
// nothing, because tags are compared with case and the last rule accepts only an empty tag. Id 3
// would also match that last rule, but the run-time rule is tried earlier and gives 16.
TEST_P(ChartMappingFind, TakesTheFirstMatchRunTimeRulesFirst) {
  NoteMappingData mapping;
  mapping.list = {Rule(1, "", 2, 11, "", 0), Rule(1, "", 0, 12, "", 0), Rule(kAll, "t", 1, 13, "", 0),
                  Rule(2, "", 3, 14, "", 0), Rule(kAll, "", 0, 15, "", 0)};
  NoteMappingData script;
  script.list = {Rule(3, "", 0, 16, "", 0)};
  mapping.AddRuntimeRules(script);
  const FindCase& c = GetParam();
  const NoteMappingItemRef rule = mapping.FindMappingItem(c.id, c.tag, c.player);
  EXPECT_EQ(rule ? rule->mappingId : 0, c.expectedMappingId);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChartMappingFind,
                         ::testing::Values(FindCase{"PlayerSideRule", 1, "", true, 11},
                                           FindCase{"SideMismatchSearchesOn", 1, "", false, 12},
                                           FindCase{"AnyIdWithTag", 9, "t", false, 13},
                                           FindCase{"TagMustMatchExactly", 9, "T", false, 0},
                                           FindCase{"NoteTypeThreeNeverMatches", 2, "", true, 15},
                                           FindCase{"RunTimeRuleWins", 3, "", true, 16},
                                           FindCase{"CatchAllForPlainNotes", 0, "", false, 15}),
                         [](const ::testing::TestParamInfo<FindCase>& info) {
                           // GoogleTest builds the test name from this, so each case name must be
                           // unique in the suite and contain only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

// The mappingNoteType codes are applied one after another to the same note: 0 and 7 keep the side,
// 1 moves it to the opponent, 2 to the player, and -1 marks the note as skipped without touching
// its side. The rules' own id of 0 plays no part, since ApplyTo does not check for a match.
TEST(ChartMappingApply, RewritesIdTagAndSideAndNeverClearsASkip) {
  BoxBaseData note;
  note.note_id = 5;
  note.note_tag = "old";
  note.mustHitSection = true;
  NoteMappingData rules;
  rules.list = {Rule(kAll, "", 0, kAll, "", 0), Rule(0, "", 0, 2, "big", 1), Rule(0, "", 0, kAll, "", -1),
                Rule(0, "", 0, kAll, "", 2), Rule(0, "", 0, kAll, "", 7)};
  // A reference is made of an asset and an index into its list, which lets the test apply a rule
  // directly without a search.
  const auto apply = [&](size_t rule) { NoteMappingItemRef(rules, rule).ApplyTo(note); };
  apply(0);
  EXPECT_EQ(note.note_id, 5);
  EXPECT_EQ(note.note_tag, "") << "the tag is always written";
  EXPECT_TRUE(note.mustHitSection);
  EXPECT_TRUE(note.isMapped);
  EXPECT_EQ(note.mappingItem.Get(), &rules.list[0]) << "the rule itself, not a copy";

  apply(1);
  EXPECT_EQ(note.note_id, 2);
  EXPECT_EQ(note.note_tag, "big");
  EXPECT_FALSE(note.mustHitSection);
  apply(2);
  EXPECT_TRUE(note.isSkip);
  EXPECT_FALSE(note.mustHitSection);
  apply(3);
  EXPECT_TRUE(note.mustHitSection);
  EXPECT_TRUE(note.isSkip);
  apply(4);
  EXPECT_TRUE(note.mustHitSection) << "other codes keep the side";
}

// A merged rule replaces an earlier one with the same id, tag and noteType, and new ones go to the
// end. The source's rule for id 1 pushes out 9, leaving 8 and then adding 7 and 6. Repeating the
// merge gives the same list, and so does merging the stage's own copy of those rules, which still
// leaves three.
TEST(ChartMappingRules, AddingTheSameSourceTwiceLeavesOneCopyOfEachRule) {
  NoteMappingData stage;
  NoteMappingData earlier;
  earlier.list = {Rule(1, "a", 0, 9, "", 0), Rule(2, "", 0, 8, "", 0)};
  stage.AddRuntimeRules(earlier);
  NoteMappingData source;
  source.list = {Rule(1, "a", 0, 7, "", 0), Rule(3, "", 1, 6, "", 0)};
  stage.AddRuntimeRules(source);
  stage.AddRuntimeRules(source);
  std::vector<int> ids;
  for (const NoteMappingItemRef& rule : stage.listRuntime) ids.push_back(rule->mappingId);
  EXPECT_EQ(ids, (std::vector<int>{8, 7, 6}));
  stage.list = source.list;
  stage.AddRuntimeRules(stage);
  EXPECT_EQ(stage.listRuntime.size(), 3u) << "a stage may name its own asset";
}

// Both rules match any plain note, so 5 shows that the source's rule comes first. Once the source
// is destroyed, the note's link reads as empty and the search passes over the dead entry to the
// stage's own rule. The final merge drops that entry and adds the stage's single rule, hence a
// size of 1.
TEST(ChartMappingRules, RunTimeRulesAreTheSourcesOwnAndGoWithIt) {
  NoteMappingData stage;
  stage.list = {Rule(kAll, "", 0, 1, "", 0)};
  auto source = std::make_unique<NoteMappingData>();
  source->list = {Rule(kAll, "", 0, 5, "", 0)};
  stage.AddRuntimeRules(*source);
  BoxBaseData note;
  stage.FindMappingItem(0, "", true).ApplyTo(note);
  EXPECT_EQ(note.note_id, 5);
  EXPECT_EQ(note.mappingItem.Get(), &source->list[0]) << "shared with the source, not copied";
  source->list[0].mappingId = 6;
  EXPECT_EQ(stage.FindMappingItem(0, "", true)->mappingId, 6) << "a change to the rule is seen";

  source.reset();
  EXPECT_FALSE(note.mappingItem);
  const NoteMappingItemRef left = stage.FindMappingItem(0, "", true);
  ASSERT_TRUE(left);
  EXPECT_EQ(left->mappingId, 1) << "the rules of a source that is gone hold nothing";
  stage.AddRuntimeRules(stage);
  EXPECT_EQ(stage.listRuntime.size(), 1u) << "and are dropped at the next merge";
}

class ChartMapping : public testing::ChartTest {
 protected:
  // The type is registered for the test that builds the asset from JSON by its type name. The side
  // switches are turned off so that a side seen in these tests comes from the chart or from a
  // rule.
  ChartMapping() {
    NoteMappingData::RegisterType();
    stage_ = engine::GameObject::Create("stage")->AddComponent<MapData>();
    stage_->noteMappingData = &mapping_;
    mapping_.isConvertDvToOpId4_7 = false;
    mapping_.isConvertOpToDvId4_7 = false;
  }

  // The text is kept in a member because the stage entry only points to it and the chart is used
  // after this method returns.
  LevelData* LoadOnStage(const std::string& text) {
    asset_ = testing::TextOf("stage chart", text);
    stage_->noteDatas = {engine::Ref<engine::TextAsset>(asset_.get())};
    LevelData* chart = NewChart();
    EXPECT_TRUE(chart->Init("song", "song", stage_).Ok());
    return chart;
  }

  NoteMappingData mapping_;
  MapData* stage_ = nullptr;
  std::unique_ptr<engine::TextAsset> asset_;
};

// The second rule would turn id 2 with tag "x" into 3 if rules were chained. The note stays at 2,
// because the lookup uses the id and tag as read, not the rewritten ones.
TEST_F(ChartMapping, RulesApplyToWorkingNotesKeyedByTheNotesAsRead) {
  mapping_.list = {Rule(1, "", 0, 2, "x", -1), Rule(2, "x", 0, 3, "", 0)};
  LevelData* chart = LoadOnStage(testing::CompactChart(R"({"h1": 1, "b1": 1}, {"h1": 1, "b1": 2})"));
  EXPECT_EQ(chart->boxes[0].note_id, 2);
  EXPECT_EQ(chart->boxes[0].note_tag, "x");
  EXPECT_TRUE(chart->boxes[0].isSkip);
  EXPECT_EQ(chart->boxesOriginal[0].note_id, 1) << "the notes as read stay";

  // A stage script adds a rule for the same notes before the second one is due.
  chart->boxes[0].isGenerate = true;
  NoteMappingData script;
  script.list = {Rule(1, "", 0, kAll, "", 2)};
  mapping_.AddRuntimeRules(script);
  // Runs the rules again over the notes not yet handed to play. Note 1 is still found by its
  // original id 1, although its working id is already 2. Note 0 has isGenerate set and keeps its
  // old side.
  chart->ProcessData();
  EXPECT_EQ(chart->boxes[1].note_id, 2) << "the earlier rewrite stays, as the rule adds none";
  EXPECT_TRUE(chart->boxes[1].mustHitSection) << "the run-time rule wins";
  EXPECT_TRUE(chart->boxes[1].isSkip) << "a skip is never cleared";
  EXPECT_FALSE(chart->boxes[0].mustHitSection) << "notes handed to play are not rewritten";
}

// The script is still alive when the stage starts, so the list is empty because the start cleared
// it and not because its source went away.
TEST_F(ChartMapping, TheStageStartEmptiesItsRunTimeRules) {
  NoteMappingData script;
  script.list = {Rule(1, "", 0, 2, "", 0)};
  mapping_.AddRuntimeRules(script);
  Step();
  EXPECT_TRUE(mapping_.listRuntime.empty());
}

// The stage's own voice deltas replace the configured values once they are set. The time offset
// belongs to the mapping asset, so a stage without one reports 0.
TEST_F(ChartMapping, VoiceWindowsAndTheTimeOffsetComeFromTheStageOrTheConfiguration) {
  mapping_.dataOffsetTime = 35;
  EXPECT_FLOAT_EQ(stage_->DataOffsetTime(), 35);
  EXPECT_FLOAT_EQ(stage_->VoiceBpmBefore(), GameConfig::VOICE_BPM_BEFORE);
  EXPECT_FLOAT_EQ(stage_->VoiceBpmAfter(), GameConfig::VOICE_BPM_AFTER);
  stage_->voiceBpmDeltaBefore = 1;
  stage_->voiceBpmDeltaAfter = 2;
  EXPECT_FLOAT_EQ(stage_->VoiceBpmBefore(), 1);
  EXPECT_FLOAT_EQ(stage_->VoiceBpmAfter(), 2);
  stage_->noteMappingData = nullptr;
  EXPECT_FLOAT_EQ(stage_->DataOffsetTime(), 0);
}

// After the call the stage points to a separate object, so clearing its template list leaves both
// entries of the shared asset in place.
TEST_F(ChartMapping, APlayCopyLetsAModeDropTemplatesWithoutChangingTheStage) {
  mapping_.listNotePrefab.resize(2);
  stage_->UsePlayCopyOfNoteMapping();
  ASSERT_NE(stage_->noteMappingData.Get(), &mapping_);
  stage_->noteMappingData->listNotePrefab.clear();
  EXPECT_EQ(mapping_.listNotePrefab.size(), 2u);
}

// isConvertDvToOpId4_7 is missing from the JSON on purpose: a field that is not given keeps its
// default, which is true.
TEST_F(ChartMapping, TheAssetReadsFromData) {
  auto asset = engine::DataAssets::FromJson(nlohmann::json::parse(R"({
      "$type": "NoteMappingData", "isConvertOpToDvId4_7": false, "dataOffsetTime": 12.5,
      "list": [{"id": -2, "tag": "", "noteType": 2, "mappingId": 3, "mappingTag": "big", "mappingNoteType": -1}],
      "listNotePrefab": [{"id": 3, "tag": "big", "isShortNoteOnly": true}]})"));
  ASSERT_TRUE(asset.Ok()) << asset.ErrorMessage();
  auto* mapping = dynamic_cast<NoteMappingData*>(asset.Value().get());
  ASSERT_TRUE(mapping);
  EXPECT_TRUE(mapping->isConvertDvToOpId4_7);
  EXPECT_FALSE(mapping->isConvertOpToDvId4_7);
  EXPECT_FLOAT_EQ(mapping->dataOffsetTime, 12.5f);
  ASSERT_EQ(mapping->list.size(), 1u);
  EXPECT_EQ(mapping->list[0].mappingTag, "big");
  ASSERT_EQ(mapping->listNotePrefab.size(), 1u);
  EXPECT_TRUE(mapping->listNotePrefab[0].isShortNoteOnly);
}

// The second entry is a copy of the first, so it has the same tag and both templates and differs
// in id, side and the short-only flag. Id 4 gets the short template even for a long note, although
// a long one is set. Id 9 falls to the catch-all, where the note's length decides. An empty tag
// does not match "bomb", so the last lookup finds no entry.
TEST_F(ChartMapping, ShortOnlyTemplateEntriesGiveTheShortTemplateForLongNotes) {
  engine::GameObject* shortNote = engine::GameObject::Create("short");
  engine::GameObject* longNote = engine::GameObject::Create("long");
  NoteMappingData mapping;
  NoteMappingPrefab onlyShort;
  onlyShort.id = 4;
  onlyShort.tag = "bomb";
  onlyShort.isShortNoteOnly = true;
  onlyShort.shortNotePrefab = shortNote;
  onlyShort.longNotePrefab = longNote;
  NoteMappingPrefab any = onlyShort;
  any.id = kAll;
  any.isShortNoteOnly = false;
  any.noteType = 1;
  mapping.listNotePrefab = {onlyShort, any};

  EXPECT_EQ(mapping.GetNotePrefab(4, "bomb", true, true), shortNote);
  EXPECT_EQ(mapping.GetNotePrefab(9, "bomb", false, true), longNote);
  EXPECT_EQ(mapping.GetNotePrefab(9, "bomb", false, false), shortNote);
  EXPECT_EQ(mapping.GetNotePrefab(9, "bomb", true, true), nullptr)
      << "the catch-all is for the opponent only";
  EXPECT_EQ(mapping.FindNotePrefabEntry(0, "bomb", false), &mapping.listNotePrefab[1]);
  EXPECT_EQ(mapping.FindNotePrefabEntry(4, "", true), nullptr);
}

}  // namespace
}  // namespace tapline
