/*
 * Hands capitalization to the engine's text-case code and adds no rule of its own.
 */
#include "game/core/string_helper.h"

#include "engine/text/text_case.h"

namespace tapline {

std::string StringHelper::Capitalize(std::string_view text) {
  return engine::TextCase::Capitalize(text);
}

}  // namespace tapline
