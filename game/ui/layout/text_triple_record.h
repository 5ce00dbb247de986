#pragma once

#include <string>

#include "engine/core/value_type.h"

namespace tapline {

// Three texts kept together, with no meaning of their own; data documents read and write it by field name.
struct TextTripleRecord {
  std::string first;
  std::string second;
  std::string third;

  static void Describe(engine::RecordBuilder<TextTripleRecord>& record) {
    record.Field("first", &TextTripleRecord::first)
        .Field("second", &TextTripleRecord::second)
        .Field("third", &TextTripleRecord::third);
  }
};

}  // namespace tapline
