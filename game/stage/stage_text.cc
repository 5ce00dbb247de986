/*
 * Splits a colon-separated text once, on construction, and then reads single fields as numbers,
 * vectors or curves. Float reads all pass through ParseNumber, so one rule decides what counts as
 * a number; curve fields go through EaseNamed instead. The strict readers return an empty optional
 * on failure, and the "Or" readers build on them by putting a default in its place. Only Numbers
 * logs a refusal by itself.
 */
#include "game/stage/stage_text.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/text/culture.h"
#include "engine/text/number_parse.h"
#include "engine/text/strings.h"

namespace tapline {
namespace {

using engine::Ease;

// The curves in the order stage data numbers them; the engine's own order differs (Back before Elastic).
constexpr std::array<std::pair<std::string_view, Ease>, 35> kEases{{
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},
    {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},
    {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},
    {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},
    {"InOutCirc", Ease::InOutCirc},
    {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic},
    {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
    {"InBounce", Ease::InBounce},
    {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
    {"Flash", Ease::Flash},
    {"InFlash", Ease::InFlash},
    {"OutFlash", Ease::OutFlash},
    {"InOutFlash", Ease::InOutFlash},
}};

}  // namespace

// Both members own their characters, so the caller's buffer may go away afterwards. The whole text
// is kept for the refusal message in Numbers.
StageText::StageText(std::string_view text) : text_(text), fields_(engine::Strings::Split(text, ":")) {}

std::string_view StageText::Field(size_t index) const {
  // The view points into fields_ and must not outlive this object. A missing field and an empty
  // one look the same here; Count tells them apart.
  return index < fields_.size() ? std::string_view(fields_[index]) : std::string_view();
}

std::optional<float> StageText::ParseNumber(std::string_view text) {
  const std::optional<float> value =
      engine::NumberParse::TryParseFloat(text, engine::CultureInfo::Invariant());
  // Infinity and NaN are turned away even if the parser accepts them, so a returned value is
  // finite.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<float> StageText::Number(size_t index) const {
  return index < fields_.size() ? ParseNumber(fields_[index]) : std::nullopt;
}

float StageText::NumberOr(size_t index, float fallback) const {
  return Number(index).value_or(fallback);
}

std::optional<engine::Vector3> StageText::Vector(size_t index) const {
  const std::vector<std::string> parts = engine::Strings::Split(Field(index), ",");
  // Parts after the third are ignored: "1,2,3,9" reads as (1, 2, 3), while "1,2" gives nothing.
  if (parts.size() < 3) return std::nullopt;
  const std::optional<float> x = ParseNumber(parts[0]), y = ParseNumber(parts[1]), z = ParseNumber(parts[2]);
  if (!x || !y || !z) return std::nullopt;
  return engine::Vector3(*x, *y, *z);
}

engine::Ease StageText::EaseOr(size_t index) const {
  return EaseNamed(Field(index)).value_or(Ease::Linear);
}

std::optional<std::vector<float>> StageText::Numbers(std::string_view operation, size_t count) const {
  std::vector<float> values;
  for (size_t i = 0; i < count; ++i) {
    const std::optional<float> value = Number(i);
    if (!value) {
      // Fields are counted from 1 in the message, so a failure at index 2 is reported as field 3.
      // The values read before it are dropped, and the caller never gets a partial list.
      LogRefused(operation, text_, "field " + std::to_string(i + 1) + " is missing or not a number");
      return std::nullopt;
    }
    values.push_back(*value);
  }
  return values;
}

std::optional<engine::Ease> StageText::EaseNamed(std::string_view text) {
  text = engine::Strings::Trim(text);
  if (const std::optional<int32_t> number =
          engine::NumberParse::TryParseInt32(text, engine::CultureInfo::Invariant())) {
    // Numbers start at 1 while the table starts at 0: 5 picks entry 4, InQuad. Reordering kEases
    // would therefore change what existing numbers mean. A number outside the table is refused
    // without trying the names.
    if (*number < 1 || *number > static_cast<int32_t>(kEases.size())) return std::nullopt;
    return kEases[static_cast<size_t>(*number - 1)].second;
  }
  // Names must match in case too: after trimming, " InSine " is found but "insine" is not.
  for (const auto& [name, ease] : kEases)
    if (name == text) return ease;
  return std::nullopt;
}

void StageText::LogRefused(std::string_view operation, std::string_view text, std::string_view why) {
  engine::Log::Error(std::string(operation) + ": " + engine::Strings::QuoteForMessage(text) + " refused, " +
                     std::string(why));
}

}  // namespace tapline
