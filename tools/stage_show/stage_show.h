#pragma once

// The in-song show the built-in weeks share: the cues a chart calls at its phrases and the stage answers, and
// each stage's lyric lines. make_charts places the cues in the charts' event lists, make_art writes the stage
// items that carry them out, so the two always agree.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tapline::show {

// The game's languages in the settings' order: de en es fr it ja ko pt ru vi zh-CN.
constexpr int kLanguages = 11;
constexpr int kEnglish = 1;
using Translations = std::array<const char*, kLanguages>;

// A stage reaction a chart calls by name. The chart's event [eventName, word, ""] has the tag
// "<eventName>-<word>-", which the stage item of that tag answers with its built-in action and values.
struct Cue {
  const char* eventName;
  const char* word;
  const char* action;     // the item's trigger type
  const char* values[3];  // the action's values (a lyric's text comes from the stage's lines)
};

// Every cue but the lyrics, whose texts differ per stage.
const std::vector<Cue>& Cues();
// The cue of `word` among Cues(); aborts on a word that has none, a fault of the tools alone.
const Cue& CueOf(std::string_view word);
// The tag the game matches: the chart's event name, word and an empty second value joined by "-".
std::string Tag(const Cue& cue);

// The lyric cue of line `line` (1-based) of a stage's lyric lines.
Cue LyricCue(int line);
// The two lyric lines of the week's stage in every language.
const std::vector<Translations>& LyricLines(std::string_view week);

}  // namespace tapline::show
