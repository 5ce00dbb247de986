#pragma once

#include <vector>

#include "engine/core/random.h"
#include "engine/math/vector.h"

namespace engine {

// The curves of the tweens that are not a straight line from start to end: rotations the short way,
// punches and shakes (paths of offsets from the start) and hops.
class TweenShapes {
 public:
  // From `from` towards the orientation of `to`, each axis turning the short way (at most 180°).
  static Vector3 ShortestAngles(const Vector3& from, const Vector3& to, float e);

  // `vibrato` swings per second (at least one): the first reaches `punch`, then each swings back the
  // other way, smaller every time; the ones against the punch are scaled by `elasticity` (0..1).
  static std::vector<Vector3> PunchPath(Vector3 punch, float duration, int vibrato, float elasticity);
  // `vibrato` random swings per second within `strength` on each axis. Each swing heads roughly against
  // the last; `randomness` (0..180°) is how far it may turn from straight back. With `fadeOut` the swings
  // shrink to nothing at the end.
  static std::vector<Vector3> ShakePath(Vector3 strength, float duration, int vibrato, float randomness,
                                        bool fadeOut, RandomSource& random);
  // The offset at progress e along `path`, whose points are spread evenly over the tween and joined by
  // straight lines. Both ends of a path are zero, so the tween returns to its start exactly.
  static Vector3 AlongPath(const std::vector<Vector3>& path, float e);

  // The height (0..1) at progress e of `count` equal hops, a parabola each.
  static float HopHeight(float e, int count);
};

}  // namespace engine
