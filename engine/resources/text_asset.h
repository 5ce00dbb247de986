#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// A built-in text or binary file as an asset. Name() is the file's stem.
class TextAsset : public Object {
 public:
  // What a text asset (a chart, a translation table, a dialogue) may hold at most, read from a file or a
  // bundle: the shipped ones stay far below it.
  static constexpr size_t kMaxBytes = size_t{8} << 20;

  TextAsset(std::string name, std::vector<uint8_t> bytes);

  // The content as UTF-8, byte-order marks handled as Files::ReadAllText handles them.
  const std::string& Text() const { return text_; }
  // The content as stored.
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  std::string text_;
};

}  // namespace engine
