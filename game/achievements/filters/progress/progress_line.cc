/*
 * Builds the coloured line pieces shared by the progress filters and turns a context that may be
 * null into a play that can be read.
 */
#include "game/achievements/filters/progress/progress_line.h"

#include "game/achievements/achievement_context.h"
#include "game/core/color_hex_text.h"

namespace tapline {

const char* ProgressLine::Colour(bool passes) {
  return passes ? ColorHexText::GREEN : ColorHexText::RED;
}

std::string ProgressLine::Coloured(std::string_view colour, std::string_view text) {
  std::string line = "<color=";
  line.append(colour).append(">").append(text).append("</color>");
  return line;
}

const MatchRecorder& ProgressLine::PlayOf(const AchievementContext* context) {
  // Static, so the reference handed out for a missing play stays valid after the call returns.
  static const MatchRecorder kNoPlay;
  const MatchRecorder* play = context ? context->MatchRecorder().get() : nullptr;
  return play ? *play : kNoPlay;
}

}  // namespace tapline
