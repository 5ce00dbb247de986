#pragma once

#include <string>
#include <vector>

#include "engine/core/value_type.h"

namespace tapline {

// One row of the word puzzle's table: words that may be asked with a countdown of `time` seconds, drawn
// with weight `percent` (the weights need not add up to 100).
struct TextGameTextList {
  float time = 0;
  float percent = 0;
  std::vector<std::string> listText;

  static void Describe(engine::RecordBuilder<TextGameTextList>& r);
};

}  // namespace tapline
