/*
 * Matches a play by its game mode, or by its being in some other mode, and puts the mode's name
 * into texts. Description and ReplaceKeywords both take the name from DisplayName, so they agree.
 */
#include "game/achievements/filters/conditions/game_mode_filter.h"

#include "engine/text/strings.h"
#include "engine/text/text_format.h"
#include "game/achievements/filters/match_recorder.h"
#include "game/core/color_hex_text.h"
#include "game/core/game_mode_descriptions.h"
#include "game/core/text_translation.h"

namespace tapline {

std::string GameModeFilter::DisplayName(GameMode mode) {
  return CommonUtil::GetEnumDescription(mode);
}

std::string GameModeFilter::Description() const {
  return engine::TextFormat::Format(
      TextTranslation::Translate("Finish song in <color=#00FF00>{0}</color> mode"), DisplayName(gameMode));
}

bool GameModeFilter::IsMatch(const IActivityPayload* payload) {
  const MatchRecorder* play = FinishedPlay(payload);
  // Must leave before the comparison: with playedInMode false, a lacking play would otherwise pass
  // as one in another mode.
  if (!play) return false;
  // Comparing the two booleans inverts the test when playedInMode is false: the same mode gives
  // true == false, no match, and another mode gives false == false, a match.
  return (play->GetGameMode() == gameMode) == playedInMode;
}

std::string GameModeFilter::ReplaceKeywords(const std::string& text) const {
  return engine::Strings::Replace(
      text, "~mode~",
      std::string("<color=") + ColorHexText::GREEN + ">" + DisplayName(gameMode) + "</color>");
}

void GameModeFilter::Describe(engine::RecordBuilder<GameModeFilter>& r) {
  r.Field("gameMode", &GameModeFilter::gameMode).Field("playedInMode", &GameModeFilter::playedInMode);
}

}  // namespace tapline
