#pragma once

#include <unordered_map>
#include <vector>

#include "engine/font/font_pool.h"

namespace engine {

// Faces of a pool in fallback order: each code point is drawn by the first face that has its glyph.
class FontChain {
 public:
  explicit FontChain(std::vector<int> faces) : faces_(std::move(faces)) {}

  // The first face that has the glyph; the primary face (which draws its missing-glyph box) when none
  // has; -1 when no face of the chain can be opened.
  int FaceFor(char32_t codePoint, FontPool& pool);
  // Some face has the glyph.
  bool Provides(char32_t codePoint, FontPool& pool);
  // The first face that opens: its metrics set the line height.
  int Primary(FontPool& pool);

 private:
  int Find(char32_t codePoint, FontPool& pool);  // -1 when no face has it

  std::vector<int> faces_;
  std::unordered_map<char32_t, int> found_;
};

}  // namespace engine
