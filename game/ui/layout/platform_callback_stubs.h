#pragma once

#include <functional>
#include <string>

namespace tapline {

// Stand-ins for three calls into the phone's own code that this build does not have: each returns at once
// and never calls its callback.
class PlatformCallbackStubs {
 public:
  using TextCallback = std::function<void(const std::string&)>;

  static void First(const TextCallback&) {}
  static void Second(const TextCallback&) {}
  static void Third(const TextCallback&) {}
};

}  // namespace tapline
