/*
 * Loads chart texts and checks the notes and song values that reach LevelData from two layouts:
 * the section layout, with its "song" object, and the compact one, whose abbreviated keys are
 * expanded first. The text "sectionNotes" anywhere in a chart selects the section layout, which is
 * why some texts carry it at the root with a dummy value. Loose values such as numbers in quotes
 * are converted alike in both, while a broken structure gives a failed status and an empty chart.
 * ExpectNotes compares the loaded boxesOriginal with tables of ExpectedNote.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/chart/chart_format.h"
#include "game/core/game_config.h"
#include "game/gameplay/level_data.h"
#include "tests/game/chart/chart_test_support.h"

namespace tapline {
namespace {

using testing::ChartFixture;
using testing::CompactChart;

// The field order is the column order of the tables below. Times are in seconds, a bpm of -1 means
// the note brings no tempo change, and `companion` is compared with skSection.
struct ExpectedNote {
  float start;
  int id;
  float length;
  bool player;
  const char* tag;
  int midi;
  int bpm;
  bool companion;
};

void ExpectNotes(const std::vector<BoxBaseData>& notes, const std::vector<ExpectedNote>& expected) {
  // Fatal, so that the loop does not index past a shorter list.
  ASSERT_EQ(notes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("note " + std::to_string(i));
    const BoxBaseData& note = notes[i];
    const ExpectedNote& want = expected[i];
    // Compared with a tolerance, since section times are stored in milliseconds and converted:
    // 1500.9 becomes 1.5009.
    EXPECT_FLOAT_EQ(note.start_time, want.start);
    EXPECT_EQ(note.note_id, want.id);
    EXPECT_FLOAT_EQ(note.length, want.length);
    EXPECT_EQ(note.mustHitSection, want.player);
    EXPECT_EQ(note.note_tag, want.tag);
    EXPECT_EQ(note.midi, want.midi);
    EXPECT_EQ(note.bpm, want.bpm);
    EXPECT_EQ(note.skSection, want.companion);
  }
}

class ChartLayouts : public testing::ChartTest {};

TEST_F(ChartLayouts, SectionFixtureLoadsSortedRecordsKeepingFileOrderOfEqualTimes) {
  LevelData* chart = Loaded(ChartFixture("section_basic.json"));
  // In the file: 1.5 s first, then two notes at 0.5 s; the tempo change of the third section, which has
  // no notes, lands on the first note of the fourth.
  ExpectNotes(chart->boxesOriginal, {
                                        {0.5f, 6, 0.75f, true, "7", 64, -1, false},
                                        {0.5f, 1, 0, true, "hey", 1, -1, false},
                                        {1.5f, 2, 0, true, "", 2, -1, false},
                                        {3.0f, 3, 0.25f, false, "null", 3, 180, true},
                                        {3.0005f, 5, 0, false, "", 5, -1, false},
                                        {5.0f, 0, 0, true, "{k:v}", 0, 200, false},
                                    });
  // `boxes` must hold the same notes in the same order as boxesOriginal.
  ASSERT_EQ(chart->boxes.size(), chart->boxesOriginal.size());
  for (size_t i = 0; i < chart->boxes.size(); ++i)
    EXPECT_EQ(chart->boxes[i].note_id, chart->boxesOriginal[i].note_id);
  EXPECT_EQ(chart->bpm, 150) << "the song tempo is truncated";
  EXPECT_FLOAT_EQ(chart->offsetSpeed, 0.5f * GameConfig::DEFAULT_BOX_SPEED);
  EXPECT_EQ(chart->numNote, 6);
  EXPECT_EQ(chart->minLength, 0);
  // The section layout keeps the parsed song in `level`; the compact layout leaves it null, as the
  // next test shows.
  ASSERT_TRUE(chart->level);
  EXPECT_EQ(chart->level->song.player1, "dv");
  EXPECT_EQ(chart->level->song.needsVoices, "true") << "a boolean where a text is declared is kept as text";
  EXPECT_EQ(chart->level->song.notes[0].sectionBeats, 4) << "0 beats is written back as 4";
}

TEST_F(ChartLayouts, CompactFixtureExpandsItsKeysAndReadsBoxesInTrackOrder) {
  LevelData* chart = Loaded(ChartFixture("compact_basic.json"));
  // Two notes at 1.0 s again keep the order in which they were read. The tag "start_time" shows
  // that the expansion rewrites values as well as keys.
  ExpectNotes(chart->boxesOriginal, {
                                        {1.0f, 2, 0, true, "start_time", 0, -1, false},
                                        {1.0f, 4, 0, true, "12", 0, -1, false},
                                        {2.0f, 1, 0.5f, true, "", 60, 240, false},
                                        {3.0f, 7, 0, false, "", 0, -1, false},
                                    });
  EXPECT_EQ(chart->minLength, 3);
  EXPECT_EQ(chart->numNote, 99) << "the count the file states, not the notes it holds";
  EXPECT_EQ(chart->bpm, 120);
  // Taken in the compact layout without DEFAULT_BOX_SPEED, which scales the section layout's
  // speed.
  EXPECT_FLOAT_EQ(chart->offsetSpeed, 0.25f);
  EXPECT_FALSE(chart->level);
}

// One entry of a section's note list as it stands in the file, and the note it must become.
struct EntryCase {
  const char* entry;
  ExpectedNote note;
};

class ChartSectionEntries : public testing::ChartTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(ChartSectionEntries, ReadsEachPosition) {
  // The section is set to the player's side and has no tempo change, so `player` is true and bpm
  // is -1 in all rows.
  const std::string text =
      std::string(R"({"song": {"bpm": 120, "notes": [{"mustHitSection": true, "sectionNotes": [)") +
      GetParam().entry + "]}]}}";
  ExpectNotes(Loaded(text)->boxesOriginal, {GetParam().note});
}

// The positions are time and id, then length, tag and midi, with both times in milliseconds.
// Without a fifth value the midi is the id, so [1500, 2, 0] gives 2. A null tag becomes the text
// "null", fractions of an id are cut off, and an escaped quote leaves its backslash behind. An
// empty entry is still a note, with zeros throughout.
INSTANTIATE_TEST_SUITE_P(
    Entries, ChartSectionEntries,
    ::testing::Values(EntryCase{"[1500, 2, 0]", {1.5f, 2, 0, true, "", 2, -1, false}},
                      EntryCase{"[1500, 6, 750, 7, 64]", {1.5f, 6, 0.75f, true, "7", 64, -1, false}},
                      EntryCase{"[1500, 2, 0, null]", {1.5f, 2, 0, true, "null", 2, -1, false}},
                      EntryCase{R"([1500, 2, 0, "a\"b"])", {1.5f, 2, 0, true, "a\\b", 2, -1, false}},
                      EntryCase{"[1500.9, 2.9, 0]", {1.5009f, 2, 0, true, "", 2, -1, false}},
                      EntryCase{"[]", {0, 0, 0, true, "", 0, -1, false}}));

// `fields` is the JSON text put into the section, and the rest is what its single note must take
// from it.
struct SectionFieldsCase {
  const char* fields;
  bool player;
  bool companion;
  int bpm;
};

class ChartSectionFields : public testing::ChartTest,
                           public ::testing::WithParamInterface<SectionFieldsCase> {};

// Section values read as the compact layout reads them, rather than failing the chart.
TEST_P(ChartSectionFields, ReadLikeTheCompactLayout) {
  const std::string text = std::string(R"({"song": {"bpm": 120, "notes": [{)") + GetParam().fields +
                           R"(, "sectionNotes": [[1500, 2, 0]]}]}})";
  ExpectNotes(Loaded(text)->boxesOriginal,
              {{1.5f, 2, 0, GetParam().player, "", 2, GetParam().bpm, GetParam().companion}});
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ChartSectionFields,
    ::testing::Values(
        SectionFieldsCase{R"("mustHitSection": 0)", true, false, -1},
        SectionFieldsCase{R"("mustHitSection": 1)", true, false, -1},
        SectionFieldsCase{R"("mustHitSection": "True")", true, false, -1},
        SectionFieldsCase{R"("mustHitSection": "no")", true, false, -1},
        SectionFieldsCase{R"("mustHitSection": "FALSE")", false, false, -1},
        SectionFieldsCase{R"("mustHitSection": "")", false, false, -1},
        SectionFieldsCase{R"("mustHitSection": null)", false, false, -1},
        SectionFieldsCase{R"("mustHitSection": false, "skSection": 0)", false, true, -1},
        SectionFieldsCase{R"("changeBPM": 1, "bpm": "180")", false, false, 180},
        SectionFieldsCase{R"("changeBPM": "true", "bpm": 180.9)", false, false, 180},
        SectionFieldsCase{R"("changeBPM": true, "bpm": 1e20)", false, false, std::numeric_limits<int>::max()},
        SectionFieldsCase{R"("changeBPM": true, "bpm": "fast", "sectionBeats": "x")", false, false, 0}));

TEST_F(ChartLayouts, SongValuesReadLikeTheCompactLayout) {
  // The notes list is empty, so the "sectionNotes" at the root is what selects the section layout.
  LevelData* chart = Loaded(
      R"({"song": {"bpm": "fast", "speed": "2", "player1": 5, "needsVoices": false, "notes": []}, "sectionNotes": 0})");
  EXPECT_EQ(chart->bpm, LevelData::kFallbackBpm) << "a text that spells no number reads as 0";
  // The speed "2" gives one DEFAULT_BOX_SPEED, and a speed that reads as 0 gives minus one further
  // below; both fit (speed - 1) times the default.
  EXPECT_FLOAT_EQ(chart->offsetSpeed, GameConfig::DEFAULT_BOX_SPEED);
  ASSERT_TRUE(chart->level);
  EXPECT_EQ(chart->level->song.player1, "5");
  EXPECT_EQ(chart->level->song.needsVoices, "false");
}

// One box in the compact layout's abbreviated form, and the note it must become.
struct BoxCase {
  const char* box;
  ExpectedNote note;
};

class ChartCompactBoxes : public testing::ChartTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(ChartCompactBoxes, ReadsValuesAsTheExpandedFileWouldHoldThem) {
  // CompactChart puts the box into a whole compact chart, so expansion, parsing and conversion are
  // all run.
  ExpectNotes(Loaded(CompactChart(GetParam().box))->boxesOriginal, {GetParam().note});
}

// Because e1 is itself an abbreviation, the number 2.5e1 turns into the word 2.5num_note and reads
// as 0, while 2.5E1 and 2.5e2 match no pair and stay 25 and 250. Fractions are cut towards zero:
// 61.7 gives 61 and -2.9 gives -2. Unlike a section entry, a box without midi gets 0 and not its
// id. A tempo of 0 is kept and differs from the -1 of a missing one.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ChartCompactBoxes,
    ::testing::Values(
        // A side reads false only from false, "false" in any case, "", null or no key.
        BoxCase{R"({"f1": 0})", {0, 0, 0, true, "", 0, -1, false}},
        BoxCase{R"({"f1": 1})", {0, 0, 0, true, "", 0, -1, false}},
        BoxCase{R"({"f1": "no"})", {0, 0, 0, true, "", 0, -1, false}},
        BoxCase{R"({"f1": "False"})", {0, 0, 0, false, "", 0, -1, false}},
        BoxCase{R"({"f1": ""})", {0, 0, 0, false, "", 0, -1, false}},
        BoxCase{R"({"f1": null})", {0, 0, 0, false, "", 0, -1, false}},
        BoxCase{R"({})", {0, 0, 0, false, "", 0, -1, false}},
        // Abbreviations count inside values too.
        BoxCase{R"({"q1": "b1"})", {0, 0, 0, false, "start_time", 0, -1, false}},
        BoxCase{R"({"q1": {"h1": "x"}})", {0, 0, 0, false, "{note_id:x}", 0, -1, false}},
        BoxCase{R"({"b1": 2.5e1, "q1": 2.5e1})", {0, 0, 0, false, "2.5num_note", 0, -1, false}},
        BoxCase{R"({"b1": 2.5E1, "h1": "3e1"})", {25, 0, 0, false, "", 0, -1, false}},
        BoxCase{R"({"b1": 2.5e2})", {250, 0, 0, false, "", 0, -1, false}},
        // An escape stays an escape: the text around it is not rewritten.
        BoxCase{R"({"q1": "\u00a1"})", {0, 0, 0, false, "\xC2\xA1", 0, -1, false}},
        BoxCase{R"({"q1": null, "bpm": null, "midi": null})", {0, 0, 0, false, "", 0, -1, false}},
        BoxCase{R"({"bpm": 0, "midi": 61.7, "h1": -2.9})", {0, -2, 0, false, "", 61, 0, false}},
        // Lenient text: unquoted words are texts, trailing commas are fine.
        BoxCase{R"({h1: 3, "n1": abc, "b1": "1.5",})", {1.5f, 3, 0, false, "", 0, -1, false}}));

TEST_F(ChartLayouts, AnyTextHoldingSectionNotesIsReadAsTheSectionLayout) {
  // Has to exist before the load, or the error would not be captured.
  engine::LogCapture log;
  LevelData* chart = NewChart();
  // The box is a sound compact one, and "sectionNotes" is merely its tag; that alone sends the
  // text to the section reader, which finds no chart in it.
  engine::Status status = Load(chart, CompactChart(R"({"h1": 1, "q1": "sectionNotes"})"));
  EXPECT_FALSE(status.Ok());
  EXPECT_TRUE(log.Contains("Wrong format of level data", engine::LogLevel::kError));
  EXPECT_TRUE(chart->boxesOriginal.empty());
}

TEST(ChartFormatText, ExpansionRunsThePairsInOrderOverTheWholeText) {
  EXPECT_EQ(ChartFormat::ExpandAbbreviations("b1"), "start_time");
  // Matches are found inside words too, not just where a whole key stands.
  EXPECT_EQ(ChartFormat::ExpandAbbreviations("xa1y"), "xsingery");
  // "n1" becomes "length" after "h1" has had its turn, so the "h1" it makes stays.
  EXPECT_EQ(ChartFormat::ExpandAbbreviations("n11"), "length1");
  // None of these is an abbreviation; A1 also shows that case matters, since a1 was replaced
  // above.
  EXPECT_EQ(ChartFormat::ExpandAbbreviations("j1 m1 A1"), "j1 m1 A1");
  // The e1 in the middle is replaced and the last 1 stays.
  EXPECT_EQ(ChartFormat::ExpandAbbreviations("1e11"), "1num_note1");
}

// `name` becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct MalformedCase {
  const char* name;
  const char* text;
};

class ChartMalformed : public testing::ChartTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(ChartMalformed, FailsCleanlyWithAnEmptyChart) {
  // NewChart and Load are used separately here because the test needs both the failed status and
  // the chart it leaves behind.
  LevelData* chart = NewChart();
  engine::Status status = Load(chart, GetParam().text);
  ASSERT_FALSE(status.Ok());
  EXPECT_FALSE(status.ErrorMessage().empty());
  EXPECT_TRUE(chart->boxesOriginal.empty());
  EXPECT_TRUE(chart->boxes.empty());
}

// The rows cover empty and cut-off texts, text after the root, and a value of the wrong kind at
// the levels of both layouts. Where "sectionNotes": 1 stands beside the song, it is there to reach
// the section reader.
INSTANTIATE_TEST_SUITE_P(
    Texts, ChartMalformed,
    ::testing::Values(
        MalformedCase{"Empty", ""},
        MalformedCase{"TruncatedSection", R"({"song": {"notes": [{"sectionNotes": [[1000, 1)"},
        MalformedCase{"TruncatedCompact", R"({"g1": [{"o1": [[{"h1": 1)"},
        MalformedCase{"TextAfterRoot", R"({"bpm": 1} x)"},
        MalformedCase{"SongIsNoObject", R"({"song": 5, "sectionNotes": 1})"},
        MalformedCase{"SectionIsNoObject", R"({"song": {"notes": [5]}, "sectionNotes": 1})"},
        MalformedCase{"EntryIsNoArray", R"({"song": {"notes": [{"sectionNotes": [5]}]}})"},
        MalformedCase{"SectionNotesIsNoArray", R"({"song": {"notes": [{"sectionNotes": 5}]}})"},
        MalformedCase{"SongNotesIsNoArray", R"({"song": {"notes": {"sectionNotes": []}}})"},
        MalformedCase{"TrackIsNoArray", R"({"g1": 5})"},
        MalformedCase{"SegmentIsNoObject", R"({"g1": [[]]})"},
        MalformedCase{"GroupIsNoArray", R"({"g1": [{"o1": [{}]}]})"},
        MalformedCase{"BoxIsNoObject", R"({"g1": [{"o1": [[5]]}]})"},
        MalformedCase{"SubNoteIsNoObject", R"({"g1": [{"o1": [[{"l1": [1]}]]}]})"},
        MalformedCase{
            "TooDeep",
            "{\"g1\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
            "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST_F(ChartLayouts, OutOfRangeAndNonNumericValuesFallBackInsteadOfFailing) {
  // Notes are sorted by start time, so the two boxes change places: the second has a time that
  // reads as 0 and comes first, while 1e39 is too large for a float and becomes infinity.
  LevelData* chart = Loaded(CompactChart(
      R"({"h1": 99999999999, "b1": 1e39, "n1": NaN, "midi": -1e300}, {"h1": "x", "b1": Infinity, "bpm": 5e9})"));
  ASSERT_EQ(chart->boxesOriginal.size(), 2u);
  const BoxBaseData& first = chart->boxesOriginal[0];
  EXPECT_EQ(first.note_id, 0) << "a word reads as 0";
  EXPECT_EQ(first.start_time, 0) << "Infinity is no number the reader knows";
  EXPECT_EQ(first.bpm, std::numeric_limits<int>::max());
  const BoxBaseData& second = chart->boxesOriginal[1];
  // Whole numbers beyond the range stop at its ends: 99999999999 gives the largest int, and the
  // midi of -1e300 the smallest.
  EXPECT_EQ(second.note_id, std::numeric_limits<int>::max());
  EXPECT_TRUE(std::isinf(second.start_time));
  // NaN reads as 0, so the note is a short one.
  EXPECT_EQ(second.length, 0);
  EXPECT_EQ(second.midi, std::numeric_limits<int>::min());
  // Fatal, since back() needs an element. The last tempo span ends at the finite step 999999
  // although a note lies at infinity.
  ASSERT_FALSE(chart->listBPMChanged.empty());
  EXPECT_EQ(chart->listBPMChanged.back().curStepAtEndTime, 999999);

  // "NaN" in quotes reads as 0 too: the tempo takes the fallback, and the speed of 0 gives the
  // negative offset.
  LevelData* section =
      Loaded(R"({"song": {"bpm": "NaN", "speed": "NaN", "notes": [{"sectionNotes": [[1e300, 1e300, 0]]}]}})");
  EXPECT_EQ(section->bpm, LevelData::kFallbackBpm);
  EXPECT_FLOAT_EQ(section->offsetSpeed, -GameConfig::DEFAULT_BOX_SPEED);
  ASSERT_EQ(section->boxesOriginal.size(), 1u);
  EXPECT_EQ(section->boxesOriginal[0].note_id, std::numeric_limits<int>::max());
}

TEST_F(ChartLayouts, MissingKeysGiveTheDefaults) {
  // Without "sectionNotes" in the text, an empty object is read as a compact chart.
  LevelData* compact = Loaded("{}");
  EXPECT_TRUE(compact->boxesOriginal.empty());
  EXPECT_EQ(compact->bpm, 0) << "a compact chart without a tempo keeps 0";
  // The stored tempo stays 0, but the beat is 60 / 120 = 0.5 s, so no division by zero arises.
  EXPECT_FLOAT_EQ(compact->TimePerBeat(), 0.5f) << "durations count a tempo of 0 as 120";
  EXPECT_TRUE(compact->listBPMChanged.empty());

  LevelData* section = Loaded(R"({"song": {}, "sectionNotes": 0})");
  EXPECT_TRUE(section->boxesOriginal.empty());
  // Unlike the compact layout, the section layout replaces a missing tempo in the stored value
  // itself.
  EXPECT_EQ(section->bpm, LevelData::kFallbackBpm);
  EXPECT_EQ(section->numNote, 0);
}

}  // namespace
}  // namespace tapline
