#pragma once

#include "engine/core/log.h"

namespace engine {

// Receivers of every line the log writes, beside its one sink (which tests replace): the debug console's
// window keeps the recent lines this way. A tap is called under the log's lock, so it must not log.
class LogTaps {
 public:
  // Returns the id that removes the tap again.
  static int Add(LogSink tap);
  static void Remove(int id);
};

}  // namespace engine
