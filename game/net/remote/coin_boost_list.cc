/*
 * Parses a comma-separated list of multipliers, all or nothing: the first bad piece ends the parse
 * with an error.
 */
#include "game/net/remote/coin_boost_list.h"

#include <cmath>
#include <optional>

#include "engine/text/number_parse.h"
#include "engine/text/strings.h"

namespace tapline {

engine::Result<std::vector<float>> ParseCoinBoostList(std::string_view text) {
  std::vector<float> rates;
  // The split comes before any number is read, so "1,5" gives the two rates 1 and 5 even where the
  // culture writes decimals with a comma.
  for (const std::string& piece : engine::Strings::Split(std::string(text), ",")) {
    const std::optional<float> rate = engine::NumberParse::TryParseFloat(piece);
    if (!rate)
      return engine::Error{"holds " + engine::Strings::QuoteForMessage(piece) + ", which is no number"};
    // NaN compares false with 1 and infinity lies above it, so the range test alone would let both
    // through.
    if (!std::isfinite(*rate) || *rate < 1)
      return engine::Error{"holds " + engine::Strings::QuoteForMessage(piece) +
                           ", which is no multiplier of 1 or more"};
    rates.push_back(*rate);
  }
  return rates;
}

}  // namespace tapline
