#pragma once

#include <sys/types.h>

#include <string>

namespace engine::testing {

// A virtual X server of its own (Xvfb at `xvfbPath`, 1280x1024x24, no TCP, never reset as a client
// goes), on the display it chose; stopped when this goes.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::string& xvfbPath);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N", or empty when no server could be started.
  const std::string& Display() const { return display_; }

 private:
  pid_t server_ = 0;
  std::string display_;
};

}  // namespace engine::testing
