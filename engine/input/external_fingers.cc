/*
 * Keeps one map from held external ids to small finger numbers: Press adds an entry, Find only
 * reads it, and Release erases it, which is what frees the number.
 */
#include "engine/input/external_fingers.h"

#include <set>

namespace engine {

int ExternalFingers::Press(int64_t externalId) {
  if (const auto held = held_.find(externalId); held != held_.end()) return held->second;
  std::set<int> used;
  for (const auto& [id, finger] : held_) used.insert(finger);
  // The lowest free number wins: with 200 and 202 held, the next press gets 201.
  int finger = kFirst;
  while (used.contains(finger)) ++finger;
  held_[externalId] = finger;
  return finger;
}

std::optional<int> ExternalFingers::Find(int64_t externalId) const {
  const auto held = held_.find(externalId);
  return held == held_.end() ? std::nullopt : std::optional<int>(held->second);
}

std::optional<int> ExternalFingers::Release(int64_t externalId) {
  const auto held = held_.find(externalId);
  if (held == held_.end()) return std::nullopt;
  const int finger = held->second;
  held_.erase(held);
  return finger;
}

}  // namespace engine
