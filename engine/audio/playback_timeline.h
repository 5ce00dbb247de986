#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Where a playing source is in its clip, as a function of the mixer sample being heard: segments of
// constant speed, each from the mixer sample on which it took effect. A change is pending until the
// audio system commits it on the next sample the mixer renders, which is heard a device latency later:
//  - a start or seek (Restart) holds its position until its first sample is heard, since what is still
//    heard before that is the sound from before the change;
//  - a change of speed or looping (Change) continues from the position reached on that sample, so the
//    position never jumps;
//  - a start may ask for a later mixer sample (a scheduled start), and holds its position until then.
// Positions are in clip frames (fractional) and mixer samples are counted from the mixer's start, so
// reading the position at a heard sample is exact: it is the sample the mixer put there.
class PlaybackTimeline {
 public:
  struct Segment {
    int64_t start = 0;    // mixer sample
    double position = 0;  // clip frame at `start`
    double step = 1;      // clip frames per mixer sample
    bool loop = false;
  };

  // `at`: the mixer sample to start on, when later than the commit's.
  void Restart(double position, double step, bool loop, int64_t at = 0);
  void Change(double step, bool loop);
  void Clear();

  // Gives the pending change the mixer sample `sample` (never before `heard`; a scheduled start and
  // what changes it keep their later one), and drops the segments that ended before `heard`. `frames` is the
  // clip's length, for wrapping a loop.
  void Commit(int64_t sample, double heard, int64_t frames);

  // The clip position heard at mixer sample `heard`: wrapped into [0, frames) while looping, otherwise
  // unbounded (at or past `frames` means the clip has ended).
  double PositionAt(double heard, int64_t frames) const;
  // Whether the segment in force at `heard` loops (a pending one counts once committed).
  bool LoopsAt(double heard) const;
  // The segment the mixer plays from now on (the pending one once committed).
  const Segment& Last() const { return segments_.back(); }
  // A change waits for its mixer sample, or nothing plays.
  bool Uncommitted() const { return pending_.has_value() || segments_.empty(); }

 private:
  const Segment* InForce(double heard) const;
  static double Advance(const Segment& segment, double heard, int64_t frames);

  struct Pending {
    Segment segment;
    bool continuous;  // Change: the position comes from the segments before it
  };
  std::vector<Segment> segments_;
  std::optional<Pending> pending_;
};

}  // namespace engine
