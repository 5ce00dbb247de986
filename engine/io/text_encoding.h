#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Turns the bytes of a text file into UTF-8. A UTF-8 byte-order mark is stripped; a UTF-16 LE or BE mark
// selects UTF-16, whose units are converted (unpaired surrogates and a stray odd byte become U+FFFD).
// Bytes without a mark are taken as UTF-8 and passed through unchanged.
std::string DecodeText(std::span<const uint8_t> bytes);

}  // namespace engine
