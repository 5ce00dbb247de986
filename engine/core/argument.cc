/*
 * Returns the stored text by reference; other kinds share one static empty string that outlives
 * the call.
 */
#include "engine/core/argument.h"

namespace engine {

const std::string& Argument::AsString() const {
  static const std::string empty;
  const std::string* value = std::get_if<std::string>(&value_);
  return value ? *value : empty;
}

}  // namespace engine
