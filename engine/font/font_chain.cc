/*
 * Walks the faces in order for each code point and remembers the answer, growing the list through
 * AddMore only when a walk runs off its end.
 */
#include "engine/font/font_chain.h"

#include <algorithm>

namespace engine {

bool FontChain::AddMore() {
  if (!more_) return false;
  const std::function<std::vector<int>()> more = std::move(more_);
  // A moved-from std::function is in an unspecified state, so this reset ensures one request.
  more_ = nullptr;
  for (int face : more())
    if (std::find(faces_.begin(), faces_.end(), face) == faces_.end()) faces_.push_back(face);
  return true;
}

int FontChain::Find(char32_t codePoint, FontPool& pool) {
  if (auto it = found_.find(codePoint); it != found_.end()) return it->second;
  int face = -1;
  // AddMore can return true yet append nothing, hence the second bounds check.
  for (size_t i = 0; face < 0 && (i < faces_.size() || AddMore()); ++i)
    if (i < faces_.size() && pool.Provides(faces_[i], codePoint)) face = faces_[i];
  // A miss (-1) is kept too, and is final: AddMore is spent by then.
  found_.emplace(codePoint, face);
  return face;
}

int FontChain::FaceFor(char32_t codePoint, FontPool& pool) {
  const int face = Find(codePoint, pool);
  return face >= 0 ? face : Primary(pool);
}

bool FontChain::Provides(char32_t codePoint, FontPool& pool) {
  return Find(codePoint, pool) >= 0;
}

int FontChain::Primary(FontPool& pool) {
  for (size_t i = 0; i < faces_.size() || AddMore(); ++i)
    if (i < faces_.size() && pool.Opens(faces_[i])) return faces_[i];
  return -1;
}

}  // namespace engine
