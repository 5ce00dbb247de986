#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/font/font_pool.h"

namespace engine {

// Faces of a pool in fallback order: each code point is drawn by the first face that has its glyph. The
// faces after the first ones may be found only when a code point or the primary face needs them (finding
// them can be costly: fontconfig's start).
class FontChain {
 public:
  // `more` gives the faces to try after `faces` (those already in the chain are skipped); it is asked at
  // most once, the first time no face so far has a code point or opens.
  explicit FontChain(std::vector<int> faces, std::function<std::vector<int>()> more = {})
      : faces_(std::move(faces)), more_(std::move(more)) {}

  // The first face that has the glyph; the primary face (which draws its missing-glyph box) when none
  // has; -1 when no face of the chain can be opened.
  int FaceFor(char32_t codePoint, FontPool& pool);
  // Some face has the glyph.
  bool Provides(char32_t codePoint, FontPool& pool);
  // The first face that opens: its metrics set the line height.
  int Primary(FontPool& pool);

 private:
  int Find(char32_t codePoint, FontPool& pool);  // -1 when no face has it
  // Adds the later faces; false when there were none left to ask for.
  bool AddMore();

  std::vector<int> faces_;
  std::function<std::vector<int>()> more_;
  std::unordered_map<char32_t, int> found_;
};

}  // namespace engine
