/*
 * Judges whether a finished play was made at one chosen difficulty, and offers ready-made filters
 * for easy, normal, hard and hell. The factories set the mode through the constructor, while a
 * filter loaded through Describe takes it from the described field. Matching changes nothing in
 * the filter, so asking it again is harmless.
 */
#include "game/achievements/filters/conditions/difficulty_mode_filter.h"

#include "engine/core/enum_names.h"
#include "engine/text/text_format.h"
#include "game/achievements/filters/match_recorder.h"
#include "game/core/text_translation.h"

namespace tapline {

std::unique_ptr<DifficultyModeFilter> DifficultyModeFilter::Easy() {
  return std::make_unique<DifficultyModeFilter>(DifficultMode::easy);
}
std::unique_ptr<DifficultyModeFilter> DifficultyModeFilter::Normal() {
  return std::make_unique<DifficultyModeFilter>(DifficultMode::normal);
}
std::unique_ptr<DifficultyModeFilter> DifficultyModeFilter::Hard() {
  return std::make_unique<DifficultyModeFilter>(DifficultMode::hard);
}
std::unique_ptr<DifficultyModeFilter> DifficultyModeFilter::Hell() {
  return std::make_unique<DifficultyModeFilter>(DifficultMode::hell);
}

std::string DifficultyModeFilter::Description() const {
  // Only the sentence is translated; the mode goes in under its enum name.
  return engine::TextFormat::Format(TextTranslation::Translate("Play in {0} mode"),
                                    engine::EnumToName(difficultMode));
}

bool DifficultyModeFilter::IsMatch(const IActivityPayload* payload) {
  const MatchRecorder* play = FinishedPlay(payload);
  // The null test must come first, as a payload may yield no finished play; the answer is then
  // false.
  return play && play->difficulty == difficultMode;
}

void DifficultyModeFilter::Describe(engine::RecordBuilder<DifficultyModeFilter>& r) {
  r.Field("difficultMode", &DifficultyModeFilter::difficultMode);
}

}  // namespace tapline
