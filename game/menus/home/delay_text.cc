/*
 * Formats a delay without rounding it, with the invariant culture's decimal point whatever the
 * device's language.
 */
#include "game/menus/home/delay_text.h"

#include "engine/text/number_format.h"

namespace tapline {

std::string DelayText(float milliseconds) {
  // -0 (a floored -0.4) shows as 0.
  const float value = milliseconds == 0 ? 0 : milliseconds;
  return engine::NumberFormat::ToString(value, engine::CultureInfo::Invariant()) + "ms";
}

}  // namespace tapline
