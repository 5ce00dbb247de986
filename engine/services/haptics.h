#pragma once

#include <array>
#include <cstddef>

namespace engine {

enum class HapticKind { LightImpact, MediumImpact, Success, Failure, StopContinuous };

// The phone's vibration. While switched off, every call but StopContinuous is dropped.
class HapticsService {
 public:
  virtual ~HapticsService() = default;

  void LightImpact() { PlayIfEnabled(HapticKind::LightImpact); }
  void MediumImpact() { PlayIfEnabled(HapticKind::MediumImpact); }
  void Success() { PlayIfEnabled(HapticKind::Success); }
  void Failure() { PlayIfEnabled(HapticKind::Failure); }
  // Always reaches the device: a vibration started before switching off must still end.
  void StopContinuous() { Play(HapticKind::StopContinuous); }

  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Enabled() const { return enabled_; }

 protected:
  virtual void Play(HapticKind kind) = 0;

 private:
  void PlayIfEnabled(HapticKind kind) {
    if (enabled_) Play(kind);
  }

  bool enabled_ = true;
};

// The desktop has no vibration: calls that reach the device are only counted, by kind.
class CountingHaptics : public HapticsService {
 public:
  int Count(HapticKind kind) const { return counts_[static_cast<size_t>(kind)]; }
  int Total() const;

 protected:
  void Play(HapticKind kind) override { ++counts_[static_cast<size_t>(kind)]; }

 private:
  std::array<int, 5> counts_{};
};

}  // namespace engine
