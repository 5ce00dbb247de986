#pragma once

#include <string>

namespace engine {

// Random (version 4) identifiers as text.
class Guid {
 public:
  // 36 lower-case characters, 8-4-4-4-12, version nibble 4 and variant bits 10xx. Each thread draws from
  // its own 64-bit generator seeded with 256 bits of system entropy.
  static std::string NewText();
};

}  // namespace engine
