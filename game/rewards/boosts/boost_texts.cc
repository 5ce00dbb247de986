/*
 * Formats boost effects with the invariant culture, so the decimal point stays a point in every
 * device language.
 */
#include "game/rewards/boosts/boost_texts.h"

#include "engine/text/culture.h"
#include "engine/text/number_format.h"

namespace tapline {

std::string BoostTexts::Rate(float rate) {
  return "x" + engine::NumberFormat::ToString(rate, engine::CultureInfo::Invariant());
}

std::string BoostTexts::Multiplier(float multiplier) {
  // Should formatting fail, the text reads "x1.0".
  return "x" +
         engine::NumberFormat::Format(multiplier, "0.0", engine::CultureInfo::Invariant()).ValueOr("1.0");
}

}  // namespace tapline
