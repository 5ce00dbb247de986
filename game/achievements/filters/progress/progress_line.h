#pragma once

#include <string>
#include <string_view>

namespace tapline {

class AchievementContext;
class MatchRecorder;

// The rich-text pieces of the progress filters' lines.
struct ProgressLine {
  // `ColorHexText::GREEN` for a play that passes, `RED` otherwise.
  static const char* Colour(bool passes);
  // The whole text in one colour tag.
  static std::string Coloured(std::string_view colour, std::string_view text);
  // The context's play, or an empty play when there is none, so a line can still be written (red).
  static const MatchRecorder& PlayOf(const AchievementContext* context);
};

}  // namespace tapline
