#include "engine/font/font_chain.h"

namespace engine {

int FontChain::Find(char32_t codePoint, FontPool& pool) {
  if (auto it = found_.find(codePoint); it != found_.end()) return it->second;
  int face = -1;
  for (int candidate : faces_) {
    if (pool.Provides(candidate, codePoint)) {
      face = candidate;
      break;
    }
  }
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
  for (int face : faces_)
    if (pool.Opens(face)) return face;
  return -1;
}

}  // namespace engine
