/*
 * Judges a finished play's top percent and writes the matching text lines. Judges makes the
 * decision for both IsMatch and the colour of the context line, so a green line and a match follow
 * the same rule. Subclasses supply the comparison through Reaches and the printed number through
 * PrintedTarget, and may replace the finished wording through FinishedLine.
 */
#include "game/achievements/filters/progress/top_percent_filters.h"

#include "engine/text/number_format.h"
#include "engine/text/text_format.h"
#include "game/achievements/achievement_context.h"
#include "game/achievements/filters/match_recorder.h"
#include "game/achievements/filters/progress/progress_line.h"
#include "game/core/color_hex_text.h"
#include "game/core/text_translation.h"

namespace tapline {

std::string TopPercentGoal::Description() const {
  return engine::TextFormat::Format(TextTranslation::Translate("Get into {0}% of top players"),
                                    PrintedTarget());
}

bool TopPercentGoal::Judges(const IActivityPayload* payload) const {
  const MatchRecorder* play = FinishedPlay(payload);
  // The null test must come first, since Reaches needs the play's value. With a rating of 10.5 a
  // top percent of 10 passes and 11 fails; with a rating of 10, 10 itself fails.
  return play && Reaches(play->topPercent) && !dynamic_cast<const TwoPlayerMatchRecorder*>(play);
}

bool TopPercentGoal::IsMatch(const IActivityPayload* payload) {
  return Judges(payload);
}

std::string TopPercentGoal::SharePhrase() const {
  return engine::TextFormat::Format(TextTranslation::Translate("{0}% of top players"), PrintedTarget());
}

std::string TopPercentGoal::GetProgressText(const MatchRecorder& /*matchRecorder*/) const {
  return ProgressLine::Coloured(ColorHexText::RED, SharePhrase());
}

std::string TopPercentGoal::FinishedLine(const char* colour) const {
  return ProgressLine::Coloured(colour, SharePhrase());
}

std::string TopPercentGoal::GetContextProgressText(const AchievementContext* context) const {
  // FinishedLine is virtual, so TopPercentFilter's own wording is used here, while Description and
  // the running line keep the translated texts.
  return FinishedLine(ProgressLine::Colour(Judges(context)));
}

std::string TopPercentFilter::PrintedTarget() const {
  return engine::NumberFormat::ToString(rating);
}

std::string TopPercentFilter::FinishedLine(const char* colour) const {
  return engine::TextFormat::Format("<color={0}>{1}% of top players</color>", colour, PrintedTarget());
}

}  // namespace tapline
