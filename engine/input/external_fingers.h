#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace engine {

// Finger ids for the platform's own touch and pointer ids (64-bit, any value): each id while held gets a
// finger of its own from kFirst on, apart from the mouse's finger 0 and the lane keys' 100..107; a lifted
// id's finger goes back to be reused, so the ids stay few however many touches a session sees.
class ExternalFingers {
 public:
  static constexpr int kFirst = 200;

  // The finger of a new press; the same finger again for an id already held.
  int Press(int64_t externalId);
  std::optional<int> Find(int64_t externalId) const;
  // The finger the id held, now free; nothing for an id not held.
  std::optional<int> Release(int64_t externalId);
  void Clear() { held_.clear(); }

 private:
  std::map<int64_t, int> held_;
};

}  // namespace engine
