/*
 * Turns a line of text into a RotationCommand, or into an error that quotes the whole input with a
 * reason. Parsing stops at the first part that fails, so a caller gets either a fully filled
 * command or a single message.
 */
#include "game/ui/animation/rotation_command.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/culture.h"
#include "engine/text/number_parse.h"
#include "engine/text/strings.h"

namespace tapline {
namespace {

// Read in the invariant culture; a comma never reaches the parser, so it cannot pass as a group separator.
std::optional<float> Number(std::string_view text) {
  std::optional<float> value = engine::NumberParse::TryParseFloat(text, engine::CultureInfo::Invariant());
  // Infinity and NaN count as no number, because NaN compares false with everything and would pass
  // the `< 0` test on the duration.
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

engine::Error Rejected(std::string_view text, const std::string& why) {
  return {"rotation command \"" + std::string(text) + "\" rejected: " + why};
}

}  // namespace

engine::Result<RotationCommand> RotationCommand::Parse(std::string_view text) {
  const std::vector<std::string> fields = engine::Strings::Split(text, ":");
  if (fields.size() < 3) return Rejected(text, "expected angles:seconds:loops");
  const std::vector<std::string> angles = engine::Strings::Split(fields[0], ",");
  if (angles.size() < 3) return Rejected(text, "expected three angles");
  RotationCommand command;
  // Angles land in text order: "0,0,360:2:-1" gives x 0, y 0, z 360, a duration of 2 and -1 loops.
  float* axes[] = {&command.angles.x, &command.angles.y, &command.angles.z};
  for (size_t i = 0; i < 3; ++i) {
    const std::optional<float> angle = Number(angles[i]);
    if (!angle) return Rejected(text, "angle \"" + angles[i] + "\" is not a number");
    *axes[i] = *angle;
  }
  const std::optional<float> duration = Number(fields[1]);
  // Zero passes; only a negative or unreadable duration is refused.
  if (!duration || *duration < 0) return Rejected(text, "duration \"" + fields[1] + "\" is no time");
  command.duration = *duration;
  const std::optional<int32_t> loops =
      engine::NumberParse::TryParseInt32(fields[2], engine::CultureInfo::Invariant());
  if (!loops) return Rejected(text, "loop count \"" + fields[2] + "\" is not a whole number");
  command.loops = *loops;
  return command;
}

}  // namespace tapline
