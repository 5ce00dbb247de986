#pragma once

#include <string>

namespace tapline {

// A note delay as the settings and calibration screens show it: the number's shortest plain text and "ms"
// ("400ms", "-20ms", "12.5ms").
std::string DelayText(float milliseconds);

}  // namespace tapline
