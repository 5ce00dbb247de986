/*
 * Renders a parsed beatmap record as text, one labelled line after another in a fixed order.
 * Describe turns each value into a string with a helper chosen by the value's type, and Line
 * appends it to the one output string. Lists appear as their element counts, not their contents.
 * The record itself is only read.
 */
#include "game/chart/import/parsed_beatmap.h"

#include "engine/text/culture.h"
#include "engine/text/number_format.h"

namespace tapline {

namespace {

// The label brings its own colon and space. The value goes in unescaped, so a line break inside it
// would split the entry.
void Line(std::string& out, const char* label, const std::string& value) {
  out += label;
  out += value;
  out += '\n';
}
// The invariant culture keeps the number's form independent of the player's language settings.
std::string Text(float value) {
  return engine::NumberFormat::ToString(value, engine::CultureInfo::Invariant());
}
// Callers widen 32-bit fields with int64_t{...} because a plain int32_t converts equally well to
// float, int64_t and bool, and the call would be ambiguous.
std::string Text(int64_t value) {
  return std::to_string(value);
}
std::string Text(bool value) {
  return value ? "True" : "False";
}
std::string Count(size_t n) {
  return std::to_string(n);
}

}  // namespace

std::string ParsedBeatmap::Describe() const {
  std::string out;
  // A missing version and a version line without digits both print as an empty value.
  Line(out, "FormatVersion: ", FormatVersion.value_or(""));
  Line(out, "AudioFileName: ", AudioFileName);
  Line(out, "AudioLeadIn: ", Text(int64_t{AudioLeadIn}));
  Line(out, "PreviewTime: ", Text(int64_t{PreviewTime}));
  Line(out, "Countdown: ", Text(Countdown));
  Line(out, "SampleSet: ", SampleSet);
  Line(out, "StackLeniency: ", Text(StackLeniency));
  Line(out, "Mode: ", Text(int64_t{Mode}));
  Line(out, "LetterBoxInBreaks: ", Text(LetterboxInBreaks));
  Line(out, "WidescreenStoryboard: ", Text(WidescreenStoryboard));
  Line(out, "Video: ", Video);
  Line(out, "VideoStartUp: ", Text(VideoStartUp));
  Line(out, "Breaks: ", Count(Breaks.size()));
  Line(out, "Bookmarks: ", Count(Bookmarks.size()));
  Line(out, "DistanceSpacing: ", Text(DistanceSpacing));
  Line(out, "BeatDivisor: ", Text(int64_t{BeatDivisor}));
  Line(out, "GridSize: ", Text(int64_t{GridSize}));
  Line(out, "TimelineZoom: ", Text(int64_t{TimelineZoom}));
  Line(out, "Title: ", Title);
  Line(out, "Artist: ", Artist);
  Line(out, "Creator: ", Creator);
  Line(out, "Version: ", Version);
  Line(out, "Source: ", Source);
  // Tags, like TimingPoints below, is dereferenced without a test. Both start as empty vectors, so
  // a fresh record prints 0, and code that replaces either pointer must keep it non-null.
  Line(out, "Tags: ", Count(Tags->size()));
  Line(out, "BeatmapID: ", Text(int64_t{BeatmapID}));
  Line(out, "BeatmapSetID: ", Text(int64_t{BeatmapSetID}));
  Line(out, "HpDrainRate: ", Text(HPDrainRate));
  Line(out, "CircleSize: ", Text(CircleSize));
  Line(out, "OverallDifficulty: ", Text(OverallDifficulty));
  Line(out, "ApproachRate: ", Text(ApproachRate));
  Line(out, "SliderMultiplier: ", Text(SliderMultiplier));
  Line(out, "SliderTickRate: ", Text(SliderTickRate));
  Line(out, "TimingPoints: ", Count(TimingPoints->size()));
  Line(out, "Colours: ", Count(Colours.size()));
  Line(out, "HitObjects: ", Count(HitObjects.size()));
  Line(out, "Background: ", Background);
  Line(out, "MaxX: ", Text(MaxX));
  Line(out, "MaxY: ", Text(MaxY));
  Line(out, "MinX: ", Text(MinX));
  Line(out, "MinY: ", Text(MinY));
  return out;
}

}  // namespace tapline
