#pragma once

namespace tapline {

// Debug mode: off at every start; only the hidden switch of the settings screen turns it on. The developer
// log, the debug clock offset and the debug panels follow it. PlayerDataStore::IsDebugMode names it too.
struct DebugMode {
  inline static bool on = false;
};

}  // namespace tapline
