/*
 * Feeds short beatmap texts to the section reader and checks the record it fills. Texts that
 * should be accepted mostly go through Read, which drives the reader directly, while refused ones
 * go through LoadError and are judged by their message. The reader is lenient about values, which
 * fall back to 0, but strict about the shape of key lines and timing points, where it stops and
 * names the line. Limits on size and counts can be passed in, which keeps the inputs for those
 * tests small.
 */
#include "game/chart/import/beatmap_section_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/files.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/chart/import/beatmap_test_support.h"

namespace tapline {
namespace {

using testing::LoadError;
using testing::WithHitObjects;

// The reader writes into the local record, which is returned even after a failed read. The failure
// is recorded without ending the test, so later checks may then see a partly filled record.
ParsedBeatmap Read(std::string_view text, bool hitObjects = true) {
  ParsedBeatmap parsed;
  BeatmapSectionReader reader("test.beatmap", parsed, hitObjects);
  engine::Status status = reader.ReadText(text);
  EXPECT_TRUE(status.Ok()) << (status.Ok() ? "" : status.ErrorMessage());
  return parsed;
}

TEST(BeatmapValueParsers, ReadLenientlyInTheInvariantCulture) {
  struct Case {
    const char* text;
    int32_t asInt;
    float asCoordinate;
    float asDecimal;
  };
  // The parsers differ in what they take. ParseInt wants a plain 32-bit whole number, so 1.5,
  // 1,234.5 and 99999999999 give 0. ParseCoordinate takes a thousands comma but gives 1 for the
  // exponent forms here. ParseDecimal takes exponents but gives 0 for the thousands comma. NaN
  // becomes 0 in the three of them, so it can't spread into later arithmetic.
  const Case cases[] = {
      {"3", 3, 3.0f, 3.0f},         {" -7 ", -7, -7.0f, -7.0f},    {"1.5", 0, 1.5f, 1.5f},
      {"", 0, 0.0f, 0.0f},          {"abc", 0, 0.0f, 0.0f},        {"1E+20", 0, 1.0f, 1e20f},
      {"2.1E+3", 0, 1.0f, 2100.0f}, {"1,234.5", 0, 1234.5f, 0.0f}, {"99999999999", 0, 1e11f, 1e11f},
      {"NaN", 0, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BeatmapSectionReader::ParseInt(c.text), c.asInt) << c.text;
    EXPECT_FLOAT_EQ(BeatmapSectionReader::ParseCoordinate(c.text), c.asCoordinate) << c.text;
    EXPECT_FLOAT_EQ(BeatmapSectionReader::ParseDecimal(c.text), c.asDecimal) << c.text;
  }
  // Surrounding spaces and letter case don't matter. A number other than 1, such as 2, does not
  // count as set.
  for (const char* yes : {"1", " 1 ", "true", "TRUE", " True"})
    EXPECT_TRUE(BeatmapSectionReader::ParseFlag(yes)) << yes;
  for (const char* no : {"0", "", "yes", "2", "t"}) EXPECT_FALSE(BeatmapSectionReader::ParseFlag(no)) << no;
}

TEST(BeatmapSectionReader, KeyLinesFillTheRecord) {
  // The lowercase [difficulty] header is still recognised, and the lines under [Editor] and
  // [Colours] pass without an error.
  ParsedBeatmap p = Read(
      "AudioFileName: before.wav\n"
      "osu file format v14\n"
      "[General]\n"
      "AudioFileName: song.wav\n"
      "AudioLeadIn: 1.5\n"
      "Mode: 3\n"
      "[Metadata]\n"
      "Title:Night:Sky\n"
      "Tags:Aa  Bb\n"
      "Source:tapline\n"
      "[difficulty]\n"
      "HPDrainRate:\n"
      "OverallDifficulty: 6.5\n"
      "[Editor]\n"
      "Bookmarks: 1\n"
      "[Colours]\n"
      "Combo1 : 255,0,0\n");
  ASSERT_TRUE(p.FormatVersion.has_value());
  EXPECT_EQ(*p.FormatVersion, "14");
  EXPECT_EQ(p.AudioFileName, "song.wav");
  // The lead-in is read as a whole number, so 1.5 becomes 0 and not 1.
  EXPECT_EQ(p.AudioLeadIn, 0);
  EXPECT_EQ(p.Mode, 3);
  // The value ends at the second colon, so Title:Night:Sky keeps just Night.
  EXPECT_EQ(p.Title, "Night");
  // Tags are lowercased and split at single spaces, so the double space leaves an empty entry
  // between the two.
  EXPECT_EQ(*p.Tags, (std::vector<std::string>{"aa", "", "bb"}));
  EXPECT_EQ(p.Source, "tapline");
  EXPECT_FLOAT_EQ(p.HPDrainRate, 0.0f);
  EXPECT_FLOAT_EQ(p.OverallDifficulty, 6.5f);
}

TEST(BeatmapSectionReader, VersionLinesAndHeadersAsWritten) {
  EXPECT_FALSE(Read("[General]\nTitle:A\n").FormatVersion.has_value());
  // A version line without a version gives an empty string, which differs from having no such
  // line. The fallback word makes the two cases distinguishable.
  EXPECT_EQ(Read("osu file format\n").FormatVersion.value_or("absent"), "");
  // A header with a trailing space is no known section: its lines are ignored.
  ParsedBeatmap p = Read("[General] \nAudioFileName: a.wav\n[General]\nMode: 1\n");
  EXPECT_EQ(p.AudioFileName, "");
  EXPECT_EQ(p.Mode, 1);
}

TEST(BeatmapSectionReader, EventLines) {
  ParsedBeatmap p = Read(
      "[Events]\n"
      "0,0,\"bg.JPG\",0,0\n"
      "0,0,\"other.jpeg\",0,0\n"
      "Video,250,\"clip.mp4\"\n"
      "2,1000,5000\n"
      "2,1000\n");
  // The first image line wins and other.jpeg does not replace it. The quotes are removed and the
  // letter case of the name is kept.
  EXPECT_EQ(p.Background, "bg.JPG");
  EXPECT_EQ(p.Video, "clip.mp4");
  EXPECT_EQ(p.VideoStartUp, 250);
  // The break line without an end is dropped without an error, so one break remains.
  ASSERT_EQ(p.Breaks.size(), 1u);
  EXPECT_EQ(p.Breaks[0].Start, 1000);
  EXPECT_EQ(p.Breaks[0].Length(), 4000);
}

TEST(BeatmapSectionReader, TimingPointLinesOfTwoSixSevenAndEightPieces) {
  ParsedBeatmap p = Read(
      "[TimingPoints]\n"
      "0,500\n"
      "0,500,4,2,0,60\n"
      "100,-50,4,2,0,60,0,1\n"
      "200,-50,4,2,0,60,1\n"
      "300.5,400,3,1,2,70,1,0,9,9\n");
  const auto& t = *p.TimingPoints;
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[0].Offset, 0);
  EXPECT_FLOAT_EQ(t[0].BeatLength, 500);
  // The two-piece form has no flag to read and leaves Uninherited false, although its beat length
  // of 500 is positive.
  EXPECT_FALSE(t[0].Uninherited);
  EXPECT_TRUE(t[1].Uninherited);
  EXPECT_EQ(t[1].SampleSet, 2);
  EXPECT_FALSE(t[2].Uninherited);
  EXPECT_TRUE(t[2].Kiai);
  // When the seventh piece is present it decides, so this point is uninherited despite its beat
  // length of -50. Kiai needs the eighth piece and stays false here.
  EXPECT_TRUE(t[3].Uninherited);
  EXPECT_FALSE(t[3].Kiai);
  EXPECT_EQ(t[4].Offset, 0) << "a fractional offset reads as 0";
  // This line has ten pieces. Those past the eighth are ignored and do not shift the fields before
  // them.
  EXPECT_EQ(t[4].SampleIndex, 2);
  EXPECT_EQ(t[4].Volume, 70);
}

TEST(BeatmapSectionReader, HitObjectKindsByTheirFirstTypeBit) {
  // The fourth piece is a set of bits: 5 is 1+4, a circle with a new combo, 12 is 8+4, a spinner,
  // and 6 is 2+4, a slider. Types 0 and 16 and the line with three pieces give no object and no
  // error, so seven lines leave four objects.
  ParsedBeatmap p =
      Read(WithHitObjects("256,192,1000,5,0\n"
                          "1,2,1100,12,0,1900\n"
                          "3,4,1200,6,0\n"
                          "5,6,1300,0,0\n"
                          "5,6,1400,16,0\n"
                          "5,6,1500\n"
                          "-20,-30,1600,129,4\n"));
  ASSERT_EQ(p.HitObjects.size(), 4u);
  EXPECT_EQ(p.HitObjects[0]->Kind, ParsedKind::Circle);
  EXPECT_TRUE(p.HitObjects[0]->NewCombo);
  EXPECT_FLOAT_EQ(p.HitObjects[0]->x, 256);
  EXPECT_EQ(p.HitObjects[1]->Kind, ParsedKind::Spinner);
  EXPECT_EQ(static_cast<const ParsedSpinner&>(*p.HitObjects[1]).EndTime, 1900);
  EXPECT_EQ(p.HitObjects[2]->Kind, ParsedKind::Slider);
  EXPECT_EQ(p.HitObjects[3]->Kind, ParsedKind::Circle) << "bit 0 wins over bit 7";
  EXPECT_EQ(p.HitObjects[3]->HitSound, 4);
  // The bounds span the kept objects: the first circle sets both maxima and the last one, at
  // -20,-30, sets both minima.
  EXPECT_FLOAT_EQ(p.MaxX, 256);
  EXPECT_FLOAT_EQ(p.MaxY, 192);
  EXPECT_FLOAT_EQ(p.MinX, -20);
  EXPECT_FLOAT_EQ(p.MinY, -30);
}

TEST(BeatmapSectionReader, SliderAndHoldLines) {
  ParsedBeatmap p =
      Read(WithHitObjects("100,100,2000,2,0,B|200:100|300:150|bad,2,140.0000003\n"
                          "64,192,3000,128,0,3500:0:0:0:0:\n"
                          "64,192,3100,128,0\n"
                          "1,1,3200,2,0,L|5:5,1,123.456789\n"));
  ASSERT_EQ(p.HitObjects.size(), 4u);
  const auto& slider = static_cast<const ParsedSlider&>(*p.HitObjects[0]);
  EXPECT_EQ(slider.Curve, CurveType::BREZIER);
  // The curve piece "bad" has no coordinates and is dropped, while the two points before it stay.
  ASSERT_EQ(slider.CurvePoints.size(), 2u);
  EXPECT_FLOAT_EQ(slider.CurvePoints[1].y, 150);
  EXPECT_EQ(slider.Slides, 2);
  EXPECT_FLOAT_EQ(slider.PixelLength, 140.0f);
  // Holds share the slider record, with Curve telling them apart. The end time is the part of the
  // sixth piece before its first colon, 3500 here.
  const auto& hold = static_cast<const ParsedSlider&>(*p.HitObjects[1]);
  EXPECT_EQ(hold.Curve, CurveType::LONGNOTE);
  EXPECT_EQ(hold.HoldEnd, 3500);
  const auto& shortHold = static_cast<const ParsedSlider&>(*p.HitObjects[2]);
  // A hold line that stops after five pieces is kept, but without the LONGNOTE mark and with an
  // end of 0, so code that needs the end must check Curve first.
  EXPECT_EQ(shortHold.Curve, CurveType::NONE);
  EXPECT_EQ(shortHold.HoldEnd, 0);
  // The length 123.456789 comes out as 123.45. It is cut, not rounded up to 123.46.
  EXPECT_FLOAT_EQ(static_cast<const ParsedSlider&>(*p.HitObjects[3]).PixelLength, 123.45f);
  EXPECT_EQ(static_cast<const ParsedSlider&>(*p.HitObjects[3]).Curve, CurveType::LINEAR);
}

TEST(BeatmapSectionReader, ASliderBeforeEveryInheritedPointTakesTheFirstPoint) {
  ParsedBeatmap p = Read(
      "[TimingPoints]\n0,500,4,2,0,60,1,0\n1000,-50,4,2,0,60,0,0\n[HitObjects]\n"
      "1,1,500,2,0,L|5:5,1,10\n1,1,1500,2,0,L|5:5,1,10\n");
  // At 500 no inherited point has started yet, so the slider falls back to the first point with
  // 500. The slider at 1500 comes after the point at 1000 and gets its -50.
  EXPECT_FLOAT_EQ(static_cast<const ParsedSlider&>(*p.HitObjects[0]).Timing.BeatLength, 500);
  EXPECT_FLOAT_EQ(static_cast<const ParsedSlider&>(*p.HitObjects[1]).Timing.BeatLength, -50);
}

TEST(BeatmapSectionReader, WithoutHitObjectsTheReadEndsAtTheirHeader) {
  // Reading stops for good at the [HitObjects] header, so a section that follows the objects is
  // lost as well. The same text read in full below does find the late title.
  ParsedBeatmap p = Read(WithHitObjects("1,1,100,1,0\n[Metadata]\nTitle:Late\n"), false);
  EXPECT_TRUE(p.HitObjects.empty());
  EXPECT_EQ(p.Title, "");
  ParsedBeatmap all = Read(WithHitObjects("1,1,100,1,0\n[Metadata]\nTitle:Late\n"), true);
  EXPECT_EQ(all.HitObjects.size(), 1u);
  EXPECT_EQ(all.Title, "Late");
}

TEST(BeatmapSectionReader, LineBreaksOfEveryKindAndADescription) {
  // The text mixes CR LF, a lone CR and LF, has an empty line and one of spaces, and ends without
  // a line break. The last line must still be read.
  ParsedBeatmap p = Read("[Metadata]\r\nTitle:A\rArtist:B\n\n  \r\nCreator:C");
  EXPECT_EQ(p.Title, "A");
  EXPECT_EQ(p.Artist, "B");
  EXPECT_EQ(p.Creator, "C");
  ParsedBeatmap fresh;
  const std::string text = fresh.Describe();
  EXPECT_NE(text.find("Breaks: 0\n"), std::string::npos);
  EXPECT_NE(text.find("TimingPoints: 0\n"), std::string::npos);
  EXPECT_NE(text.find("Countdown: False\n"), std::string::npos);
  EXPECT_TRUE(text.starts_with("FormatVersion: \nAudioFileName: \n"));
  EXPECT_TRUE(text.ends_with("MinY: 0\n"));
}

TEST(BeatmapSectionReader, MalformedLinesStopWithTheirLineNumber) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::string head = "osu file format v14\n[General]\n";
  // Timing points of 1, 3 and 5 pieces are refused, whereas the forms of 2 and 6 or more are read
  // elsewhere in these tests. A hit object needs a timing point before it.
  const Case cases[] = {
      {head + "Mode 3\n", "beatmap test.beatmap: line 3: "},
      {head + "[TimingPoints]\n0,500,4\n", "beatmap test.beatmap: line 4: a timing point of 3"},
      {head + "[TimingPoints]\n1000\n", "beatmap test.beatmap: line 4: a timing point of 1"},
      {head + "[TimingPoints]\n0,1,2,3,4\n", "line 4: a timing point of 5"},
      {head + "[HitObjects]\n1,1,0,1,0\n", "line 4: a hit object before any timing point"},
      {head + "\n\n[TimingPoints]\n0,500\n" + std::string(70 * 1024, 'x') + "\n",
       "line 7: the line is longer"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(LoadError(c.text).find(c.error), std::string::npos) << LoadError(c.text);
  }
}

TEST(BeatmapSectionReader, CountsAndSizePastTheCapsStop) {
  // The limits are lowered so that a few lines are enough to pass them. The messages keep their
  // fixed figures, so they still say 100000, 10000 and 8 MiB.
  BeatmapLimits small;
  small.maxHitObjects = 3;
  small.maxTimingPoints = 2;
  small.maxBytes = 4096;
  EXPECT_NE(LoadError(WithHitObjects("1,1,0,1,0\n1,1,1,1,0\n1,1,2,1,0\n1,1,3,1,0\n"), small)
                .find("line 10: more than 100000 hit objects"),
            std::string::npos);
  EXPECT_NE(
      LoadError("[TimingPoints]\n0,500\n1,500\n2,500\n", small).find("line 4: more than 10000 timing points"),
      std::string::npos);
  EXPECT_NE(LoadError(std::string(5000, '\n'), small).find("larger than 8 MiB"), std::string::npos);

  engine::testing::TempFolder folder;
  const auto big = folder / "big.beatmap";
  // The file is a single byte over 8 MiB, to test the default limit at its edge through the
  // path-based Load.
  ASSERT_TRUE(
      engine::Files::WriteAllText(big, std::string(8 * 1024 * 1024 + 1, '\n'), big.parent_path()).Ok());
  auto loaded = ImportedBeatmap::Load(big.string(), true);
  ASSERT_FALSE(loaded.Ok());
  // The message names the file without its folder, so it does not depend on where the temporary
  // folder lies.
  EXPECT_EQ(loaded.ErrorMessage(), "beatmap big.beatmap: the file is larger than 8 MiB");
  auto missing = ImportedBeatmap::Load((folder / "none.beatmap").string(), true);
  ASSERT_FALSE(missing.Ok());
  EXPECT_NE(missing.ErrorMessage().find("beatmap none.beatmap: "), std::string::npos);
}

}  // namespace
}  // namespace tapline
