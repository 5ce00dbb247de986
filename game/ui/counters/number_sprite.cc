/*
 * Spreads the decimal digits of a number over a row of images from the first one on and hides the
 * images left over. The number is first capped to what the row can hold, and each character of its
 * text then picks a sprite by index. Zero and negative numbers produce no digits, so they hide the
 * row.
 */
#include "game/ui/counters/number_sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "game/core/debug_logger.h"

namespace tapline {

void NumberSprite::SetNumber(int number) {
  if (numberImages.empty()) return DebugLogger::LogError("NumberSprite: numberImages is empty");
  if (numberSprites.empty()) return DebugLogger::LogError("NumberSprite: numberSprites is empty");
  // The cap is a float, as the displays have always computed it; wide rows never cap an int.
  const float cap = std::pow(10.0f, static_cast<float>(numberImages.size())) - 1.0f;
  // Three images give a cap of 999, so 1234 becomes 999; the smaller of cap and int maximum keeps
  // the cast in range.
  const int value = cap > static_cast<float>(number)
                        ? number
                        : static_cast<int>(std::min<double>(cap, std::numeric_limits<int>::max()));
  const std::string digits = value > 0 ? std::to_string(value) : std::string();

  bool missingDigit = false;
  for (size_t i = 0; i < numberImages.size(); ++i) {
    engine::UiImage* image = numberImages[i].Get();
    if (!image) continue;
    // An image past the last digit gets an index just beyond the sprites, which fails the test for
    // shown and hides it.
    const size_t digit = i < digits.size() ? static_cast<size_t>(digits[i] - '0') : numberSprites.size();
    if (i < digits.size() && digit >= numberSprites.size()) missingDigit = true;
    const bool shown = digit < numberSprites.size();
    if (shown) image->SetSprite(numberSprites[digit].Get());
    image->GetGameObject()->SetActive(shown);
  }
  // Logged after the loop, so a short sprite list gives one error per call and not one per image.
  if (missingDigit)
    DebugLogger::LogError("NumberSprite: numberSprites has no sprite for a digit of " + digits);
}

void NumberSprite::Describe(engine::TypeBuilder<NumberSprite>& type) {
  type.Field("numberSprites", &NumberSprite::numberSprites)
      .Field("numberImages", &NumberSprite::numberImages)
      .Operation<int>("SetNumber", &NumberSprite::SetNumber);
}

}  // namespace tapline
