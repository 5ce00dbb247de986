/*
 * Puts the "[DEBUG] " mark before a message and hands it to the engine's log.
 */
#include "game/core/debug_logger.h"

namespace tapline {

void DebugLogger::Write(engine::LogLevel level, std::string_view text) {
  std::string line = "[DEBUG] ";
  line += text;
  engine::Log::Write(level, line);
}

}  // namespace tapline
