/*
 * Compares one int or float figure of a play with a target and shows the comparison as a coloured
 * line. Derived classes supply target, figure and label. Passes is the one place the test is made,
 * shared by IsMatch and both progress texts, while IsBroken separately tells from the figure so
 * far whether the comparison is already lost.
 */
#include "game/achievements/filters/progress/compared_value_filter.h"

#include <type_traits>

#include "engine/text/number_format.h"
#include "engine/text/text_format.h"
#include "game/achievements/achievement_context.h"
#include "game/achievements/filters/match_recorder.h"
#include "game/achievements/filters/progress/progress_line.h"
#include "game/core/color_hex_text.h"
#include "game/core/text_translation.h"

namespace tapline {

template <class V>
bool ComparedValueFilter<V>::Passes(const MatchRecorder& play) const {
  // Chosen at compile time, so an int figure such as the score never passes through float, which
  // cannot hold every large int exactly.
  if constexpr (std::is_same_v<V, float>)
    return CommonUtil::CompareFloats(compareModes, ValueOf(play), Target());
  else
    return CommonUtil::CompareInts(compareModes, ValueOf(play), Target());
}

template <class V>
std::string ComparedValueFilter<V>::Description() const {
  return TextTranslation::Translate(Label()) + " " +
         CommonUtil::GetComparisonSymbol(compareModes, ColorHexText::RED) + " " +
         engine::NumberFormat::ToString(Target());
}

template <class V>
bool ComparedValueFilter<V>::IsMatch(const IActivityPayload* payload) {
  const MatchRecorder* play = FinishedPlay(payload);
  return play && Passes(*play);
}

template <class V>
std::string ComparedValueFilter<V>::Line(const char* format, const MatchRecorder& play, bool passes) const {
  // The argument order is fixed by the placeholders {0} to {4}, which a format from an overriding
  // RunningFormat relies on too.
  return engine::TextFormat::Format(format, ProgressLine::Colour(passes), TextTranslation::Translate(Label()),
                                    CommonUtil::GetComparisonSymbol(compareModes, ""), Target(),
                                    ValueOf(play));
}

template <class V>
std::string ComparedValueFilter<V>::GetProgressText(const MatchRecorder& matchRecorder) const {
  return Line(RunningFormat(), matchRecorder, Passes(matchRecorder));
}

template <class V>
std::string ComparedValueFilter<V>::GetContextProgressText(const AchievementContext* context) const {
  const MatchRecorder& play = ProgressLine::PlayOf(context);
  // The figure shown comes from PlayOf, but the line counts as passed only with a finished play,
  // so a miss count still under its limit does not show as passed before then.
  return Line(kLineFormat, play, FinishedPlay(context) && Passes(play));
}

template <class V>
bool ComparedValueFilter<V>::IsBroken(const MatchRecorder& matchRecorder) const {
  // For a figure that counts up, LESS_THAN 5 is lost at 5, but EQUALS 5 only at 6, because at 5 it
  // still holds.
  switch (compareModes) {
    case ComparisonKind::LESS_THAN:
      return ValueOf(matchRecorder) >= Target();
    case ComparisonKind::EQUALS:
      return ValueOf(matchRecorder) > Target();
    default:
      return false;
  }
}

// The template bodies are not visible to those who include the header, so a further V needs its
// own instantiation here or linking fails.
template class ComparedValueFilter<int>;
template class ComparedValueFilter<float>;

}  // namespace tapline
