#pragma once

namespace engine {
class Sprite;
}

namespace tapline {

// A filter that lends an achievement its second icon: the opponent's picture of the filter's song, or of
// the first song of its week.
class IAvatarFilter {
 public:
  virtual ~IAvatarFilter() = default;
  // Null when there is no picture.
  virtual engine::Sprite* Icon() const = 0;
};

}  // namespace tapline
