/*
 * Checks the in-memory beat map through its timing point lookups, its end times and its JSON form.
 * Two small builders make maps that hold just a point list, with field values chosen so that a
 * lookup result can be traced back to its source point. Some lookups return a result that can fail
 * and one returns a plain pointer, and the tests keep a map without a list apart from a map whose
 * list is empty. The JSON test follows one text into hit objects and several broken texts into
 * errors.
 */
#include "game/chart/import/beatmap_model.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/files.h"
#include "tests/engine/io/temp_folder.h"

namespace tapline {
namespace {

// The list sits behind a shared pointer, so a map built from {} has a list with no points, which
// is a different state from the null list of a fresh map.
std::unique_ptr<RhythmBeatMap> WithPoints(std::vector<TimingPoint> points) {
  auto map = std::make_unique<RhythmBeatMap>();
  map->TimingPoints = std::make_shared<std::vector<TimingPoint>>(std::move(points));
  return map;
}

// The sample fields are derived from sampleSet, so set 2 gives index 12 and volume 62 and shows
// which point a copied sample came from. The sign of beatLength decides Uninherited: 500 sets it,
// -50 clears it.
TimingPoint Point(int32_t offset, float beatLength, int32_t sampleSet = 0) {
  TimingPoint p;
  p.Offset = offset;
  p.BeatLength = beatLength;
  p.Meter = 4;
  p.SampleSet = sampleSet;
  p.SampleIndex = sampleSet + 10;
  p.Volume = 60 + sampleSet;
  p.Uninherited = beatLength > 0;
  return p;
}

TEST(RhythmBeatMap, CircleSizeHasAFloorAndTheTimingsAreZero) {
  RhythmBeatMap map;
  EXPECT_FLOAT_EQ(map.CircleSize(), 3.0f);
  map.SetCircleSize(2.5f);
  EXPECT_FLOAT_EQ(map.CircleSize(), 3.0f);
  // The floor is applied on reading. The stored value stays 2.5.
  EXPECT_FLOAT_EQ(map.cs, 2.5f);
  map.SetCircleSize(7);
  EXPECT_FLOAT_EQ(map.CircleSize(), 7.0f);
  EXPECT_EQ(map.Timing300() + map.Timing100() + map.Timing50(), 0);
}

TEST(RhythmBeatMap, LookupsOverPointsAtZeroOneAndTwoSeconds) {
  auto mapOwned = WithPoints({Point(0, 500, 1), Point(1000, 400, 2), Point(2000, 300, 3)});
  RhythmBeatMap& map = *mapOwned;
  struct Case {
    int64_t t;
    int32_t at;
    int32_t next;
  };
  // A time before the first point still resolves to that point, as -5 does. A point counts as
  // current from its own offset on, so 1000 gives 1000 with 2000 next. Past the last point the
  // next one stays the last.
  const Case cases[] = {{-5, 0, 0},         {0, 0, 1000},       {999, 0, 1000},    {1000, 1000, 2000},
                        {1500, 1000, 2000}, {5000, 2000, 2000}, {9000, 2000, 2000}};
  for (const Case& c : cases) {
    EXPECT_EQ((*map.GetTimingPointAt(c.t))->Offset, c.at) << c.t;
    EXPECT_EQ((*map.GetNextTimingPoint(c.t))->Offset, c.next) << c.t;
  }
  auto singleOwned = WithPoints({Point(300, 500)});
  RhythmBeatMap& single = *singleOwned;
  // With a single point there is nothing later to move to, so the next point is that same point at
  // each of these times.
  for (int64_t t : {-1, 0, 300, 100000}) EXPECT_EQ((*single.GetNextTimingPoint(t))->Offset, 300);
}

TEST(RhythmBeatMap, TheSampleLookupAlwaysCarriesTheFirstPoint) {
  auto mapOwned = WithPoints({Point(0, 500, 2), Point(1000, -50, 3)});
  RhythmBeatMap& map = *mapOwned;
  EXPECT_EQ(map.GetTimingPoint(0, false)->SampleSet, 2);
  TimingPoint atZero = map.GetTimingPoint(0, true).Value();
  EXPECT_EQ(atZero.Offset, 0);
  // No inherited point is in force at 0, so with the flag the beat length is -100 and not the 500
  // of the point itself. The sample fields and Uninherited still come from the first point.
  EXPECT_FLOAT_EQ(atZero.BeatLength, -100.0f);
  EXPECT_EQ(atZero.SampleIndex, 12);
  EXPECT_EQ(atZero.Volume, 62);
  EXPECT_TRUE(atZero.Uninherited);
  // The point at 1000 has sample set 3, yet the result carries set 2 from the first point.
  EXPECT_EQ(map.GetTimingPoint(1500, true)->SampleSet, 2);
  // The inherited point at 1000 is skipped without the flag.
  EXPECT_FLOAT_EQ(map.GetTimingPoint(1500, false)->BeatLength, 500);
}

TEST(RhythmBeatMap, VelocityPointsFromATime) {
  auto mapOwned = WithPoints({Point(500, -50), Point(1100, 400), Point(1200, -80)});
  RhythmBeatMap& map = *mapOwned;
  ASSERT_NE(map.FindVelocityPointFrom(1000), nullptr);
  // From 1000 on, the point at 500 is too early and the one at 1100 has a positive beat length,
  // which leaves 1200.
  EXPECT_EQ(map.FindVelocityPointFrom(1000)->Offset, 1200);
  EXPECT_EQ(map.FindVelocityPointFrom(1300), nullptr);
}

TEST(RhythmBeatMap, MissingAndEmptyPointLists) {
  RhythmBeatMap none;
  // A null list is no error for this lookup: it succeeds with a null pointer, so callers must
  // check the pointer as well as the result. With an empty list the same call fails.
  EXPECT_EQ(none.GetTimingPointAt(5).Value(), nullptr);
  EXPECT_EQ(none.FindVelocityPointFrom(5), nullptr);
  EXPECT_FALSE(none.GetTimingPoint(5, true).Ok());
  auto emptyOwned = WithPoints({});
  RhythmBeatMap& empty = *emptyOwned;
  EXPECT_FALSE(empty.GetTimingPointAt(5).Ok());
  EXPECT_FALSE(empty.GetNextTimingPoint(5).Ok());
  EXPECT_FALSE(empty.GetTimingPoint(5, false).Ok());
  EXPECT_EQ(empty.FindVelocityPointFrom(5), nullptr);
}

TEST(RhythmBeatMap, EndTimeFallsBackToTheStart) {
  SingleHitObject hit;
  hit.StartTime = engine::Decimal(1200);
  EXPECT_EQ(hit.EndTime(), engine::Decimal(1200));
  hit.StoredEndTime = engine::Decimal(1500);
  EXPECT_EQ(hit.EndTime(), engine::Decimal(1500));
}

TEST(RhythmBeatMap, TheJsonFormLoadsItsObjects) {
  // The text stops after a comma with its brace still open, so that each use can append its own
  // objects and close it. HPDrain is a quoted number on purpose.
  const std::string head =
      R"({"approachRate": 5, "HPDrain": "4.5", "sleep": 0, "overallDifficulty": 6, "videoStartUp": 12, "title": "Reed Song", )";
  // The objects value is itself JSON text inside a string, hence the escaped quotes. Numbers are
  // accepted quoted or bare, as "100" and 200 show.
  auto map = RhythmBeatMap::FromJsonText(
      head +
          R"("objects": "[{\"type\":\"Hit\",\"start\":\"100\",\"location\":\"98\"},{\"type\":\"Long\",\"start\":200,\"location\":99,\"end\":700,\"length\":500}]"})",
      "reed.json");
  ASSERT_TRUE(map.Ok()) << map.ErrorMessage();
  const RhythmBeatMap& m = *map.Value();
  EXPECT_EQ(m.Title, "Reed Song");
  EXPECT_FLOAT_EQ(m.HPDrainRate, 4.5f);
  EXPECT_EQ(m.VideoStartUp, 12);
  EXPECT_FLOAT_EQ(m.CircleSizeBase, 3.0f);
  EXPECT_EQ(m.TimingPoints, nullptr);
  ASSERT_EQ(m.HitObjects.size(), 2u);
  EXPECT_FALSE(m.HitObjects[0]->IsHold());
  EXPECT_EQ(m.HitObjects[0]->Key, 98);
  EXPECT_EQ(m.HitObjects[0]->HitSound, 0);
  // The object points back at the map by address, so the map must stay in place as long as its
  // objects are used.
  EXPECT_EQ(m.HitObjects[0]->OwnerBeatmap, &m);
  EXPECT_TRUE(m.HitObjects[1]->IsHold());
  EXPECT_EQ(static_cast<const HoldHitObject&>(*m.HitObjects[1]).Duration, engine::Decimal(500));
  EXPECT_EQ(m.HitObjects[1]->EndTime(), engine::Decimal(700));
  EXPECT_NE(m.Describe().find("Title: Reed Song Artist:  Creator: "), std::string::npos);

  auto empty = RhythmBeatMap::FromJsonText(head + R"("objects": "[]"})", "e.json");
  ASSERT_TRUE(empty.Ok());
  EXPECT_TRUE(empty.Value()->HitObjects.empty());

  // In order: a root that is no object, objects that are no list, a text without approachRate and
  // title, a Long without end and length, and a start that is no number.
  for (const std::string& bad :
       {std::string("[1]"), head + R"("objects": "{}"})",
        std::string(
            R"({"HPDrain": 1, "sleep": 0, "overallDifficulty": 1, "videoStartUp": 0, "objects": "[]"})"),
        head + R"("objects": "[{\"type\":\"Long\",\"start\":1,\"location\":2}]"})",
        head + R"("objects": "[{\"type\":\"Hit\",\"start\":\"x\",\"location\":2}]"})"}) {
    EXPECT_FALSE(RhythmBeatMap::FromJsonText(bad, "bad.json").Ok()) << bad;
  }
  engine::testing::TempFolder folder;
  EXPECT_FALSE(RhythmBeatMap::Load((folder / "missing.json").string()).Ok());
}

}  // namespace
}  // namespace tapline
