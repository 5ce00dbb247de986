#pragma once

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace engine {

// Runs a callback of game code; an exception is logged with where it came from and goes no further,
// so one failing component cannot stop the frame loop.
template <class F>
bool Guarded(const char* where, F&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in ") + where + ": " + e.what());
  } catch (...) {
    Log::Error(std::string("Unknown exception in ") + where);
  }
  return false;
}

}  // namespace engine
