#include "engine/tween/tween_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

float ShortTurn(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

// Beyond this a path would only cost memory and time: the swings are far too fast to see.
constexpr float kMaxSwings = 10000;

// At least 1; a huge or broken duration from data gives the most, not billions of points or an overflow.
int SwingCount(float duration, int vibrato) {
  const float swings = static_cast<float>(vibrato) * duration;
  if (!(swings >= 1)) return 1;
  return static_cast<int>(std::lround(std::min(swings, kMaxSwings)));
}

// Weight of swing k (1-based) of n: 1 for the first, falling to 1/n for the last.
float Fade(int k, int n) {
  return static_cast<float>(n - k + 1) / static_cast<float>(n);
}

}  // namespace

Vector3 TweenShapes::ShortestAngles(const Vector3& from, const Vector3& to, float e) {
  const Vector3 turn{ShortTurn(to.x - from.x), ShortTurn(to.y - from.y), ShortTurn(to.z - from.z)};
  return from + turn * e;
}

std::vector<Vector3> TweenShapes::PunchPath(Vector3 punch, float duration, int vibrato, float elasticity) {
  const int n = SwingCount(duration, vibrato);
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  std::vector<Vector3> path{Vector3::Zero()};
  for (int k = 1; k <= n; ++k) path.push_back(punch * (Fade(k, n) * (k % 2 == 1 ? 1 : -elasticity)));
  path.push_back(Vector3::Zero());
  return path;
}

std::vector<Vector3> TweenShapes::ShakePath(Vector3 strength, float duration, int vibrato, float randomness,
                                            bool fadeOut, RandomSource& random) {
  const int n = SwingCount(duration, vibrato);
  const float spread = std::clamp(randomness, 0.0f, 180.0f) * std::numbers::pi_v<float> / 180;
  // Each axis swings against its last direction, turned by up to `spread`: its cosine keeps the side
  // while the spread is under 90° and lets it flip beyond.
  auto axis = [&](float sign) { return sign * std::cos(random.Range(-spread, spread)); };
  std::vector<Vector3> path{Vector3::Zero()};
  for (int k = 1; k <= n; ++k) {
    const float sign = k % 2 == 1 ? 1.0f : -1.0f;
    const Vector3 swing{axis(sign), axis(sign), axis(sign)};
    path.push_back(Vector3::Scale(swing, strength) * (fadeOut ? Fade(k, n) : 1.0f));
  }
  path.push_back(Vector3::Zero());
  return path;
}

Vector3 TweenShapes::AlongPath(const std::vector<Vector3>& path, float e) {
  if (path.size() < 2) return Vector3::Zero();
  const float x = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(path.size() - 1);
  const size_t i = std::min(static_cast<size_t>(x), path.size() - 2);
  const float part = x - static_cast<float>(i);
  return part == 1 ? path[i + 1] : path[i] + (path[i + 1] - path[i]) * part;
}

float TweenShapes::HopHeight(float e, int count) {
  const float x = e * static_cast<float>(std::max(count, 1));
  const float p = x - std::floor(x);
  return 4 * p * (1 - p);
}

}  // namespace engine
