#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/tween/ease.h"

namespace tapline {

// A text that stage data hands to a scripting operation: fields separated by ":", numbers in the
// invariant culture. Strict reads give nothing for a missing field or one that is not a finite number;
// lenient reads give the caller's default instead.
class StageText {
 public:
  explicit StageText(std::string_view text);

  size_t Count() const { return fields_.size(); }
  // The field, or empty when the text has fewer.
  std::string_view Field(size_t index) const;

  std::optional<float> Number(size_t index) const;
  float NumberOr(size_t index, float fallback) const;
  // Field `index` as "x,y,z"; nothing unless its first three parts are numbers.
  std::optional<engine::Vector3> Vector(size_t index) const;
  // The curve the field names, Linear when it is missing, empty or names none.
  engine::Ease EaseOr(size_t index) const;

  // The first `count` fields read strictly; a missing or bad one is logged under `operation` and gives
  // nothing, so the operation changes nothing.
  std::optional<std::vector<float>> Numbers(std::string_view operation, size_t count) const;

  // A curve by its exact name, or by its number in the stage data's list (Linear is 1).
  static std::optional<engine::Ease> EaseNamed(std::string_view text);
  // A strict read of one number.
  static std::optional<float> ParseNumber(std::string_view text);
  // Logs that `operation` refused `text`.
  static void LogRefused(std::string_view operation, std::string_view text, std::string_view why);

 private:
  std::string text_;
  std::vector<std::string> fields_;
};

}  // namespace tapline
