#include "game/modes/versus/two_player/two_marlix_chart_balance.h"

#include <algorithm>
#include <cmath>

#include "engine/text/number_format.h"
#include "engine/text/number_parse.h"
#include "game/core/game_config.h"
#include "game/gameplay/level_data.h"

namespace tapline {
namespace {

// Two decimals, the way the multipliers are shown and compared: through the text "0.00" and back.
float TwoDecimals(float value) {
  const engine::Result<std::string> text = engine::NumberFormat::Format(value, "0.00");
  if (!text) return value;
  return engine::NumberParse::TryParseFloat(text.Value()).value_or(value);
}

}  // namespace

int32_t TwoMarlixChartBalance::NoteWeight(float length, float speed) {
  if (length <= 0) return 1;
  const float size = GameConfig::DEFAULT_BOX_SIZE;
  return static_cast<int32_t>(std::ceil(std::max(length * speed, size) / size));
}

TwoMarlixChartBalance TwoMarlixChartBalance::Of(const LevelData& chart, float speed) {
  TwoMarlixChartBalance balance;
  balance.levelData = &chart;
  for (const BoxBaseData& note : chart.boxes) {
    const int32_t weight = NoteWeight(note.length, speed);
    balance.totalWeight += weight;
    (note.mustHitSection ? balance.firstWeight : balance.secondWeight) += weight;
  }
  // Without notes the share is 0 / 0: both sides keep the plain score.
  if (balance.totalWeight == 0) return balance;
  balance.firstMultiplier =
      TwoDecimals(static_cast<float>(balance.secondWeight) * 2 / static_cast<float>(balance.totalWeight));
  balance.secondMultiplier = TwoDecimals(2 - balance.firstMultiplier);
  return balance;
}

}  // namespace tapline
