/*
 * Turns a mixer sample into a clip position by finding the segment in force and extrapolating from
 * its start. Restart and Change only fill the one pending slot; Commit gives that change its start
 * sample, appends it and drops old segments. Starts rise strictly through segments_, which the
 * lookup and the trimming both rely on.
 */
#include "engine/audio/playback_timeline.h"

#include <algorithm>
#include <cmath>

namespace engine {

void PlaybackTimeline::Restart(double position, double step, bool loop, int64_t at) {
  segments_.clear();
  pending_ = Pending{{at, position, step, loop}, false};
}

void PlaybackTimeline::Change(double step, bool loop) {
  // Editing the waiting change in place keeps a Restart's position and start sample.
  if (pending_) {
    pending_->segment.step = step;
    pending_->segment.loop = loop;
    return;
  }
  pending_ = Pending{{0, 0, step, loop}, true};
}

void PlaybackTimeline::Clear() {
  segments_.clear();
  pending_.reset();
}

void PlaybackTimeline::Commit(int64_t sample, double heard, int64_t frames) {
  if (pending_) {
    Segment segment = pending_->segment;
    // A change before a scheduled start has been reached takes effect with that start.
    const int64_t after =
        pending_->continuous ? (segments_.empty() ? 0 : segments_.back().start) : segment.start;
    // With a start committed for sample 48000, a change committed at 1000 also gets 48000, and
    // replaces that segment below.
    const int64_t start = std::max(sample, after);
    segment.start = start;
    // Worked out before the old segment is popped or the new one pushed, since the position comes
    // from the old one.
    if (pending_->continuous && !segments_.empty())
      segment.position = Advance(*InForce(static_cast<double>(start)), static_cast<double>(start), frames);
    if (!segments_.empty() && segments_.back().start == start) segments_.pop_back();
    segments_.push_back(segment);
    pending_.reset();
  }
  // Keep the segment in force at `heard` and everything after it.
  size_t keep = 0;
  while (keep + 1 < segments_.size() && static_cast<double>(segments_[keep + 1].start) <= heard) ++keep;
  segments_.erase(segments_.begin(), segments_.begin() + static_cast<std::ptrdiff_t>(keep));
}

const PlaybackTimeline::Segment* PlaybackTimeline::InForce(double heard) const {
  if (segments_.empty()) return pending_ && !pending_->continuous ? &pending_->segment : nullptr;
  const Segment* found = &segments_.front();  // before its start, the first segment holds
  for (const Segment& segment : segments_)
    if (static_cast<double>(segment.start) <= heard) found = &segment;
  return found;
}

double PlaybackTimeline::Advance(const Segment& segment, double heard, int64_t frames) {
  const double elapsed = std::max(0.0, heard - static_cast<double>(segment.start));
  double position = segment.position + elapsed * segment.step;
  // From position 90 at step 0.5, 40 samples reach 110, which wraps to 10 in a clip of 100 frames.
  if (segment.loop && frames > 0) position = std::fmod(position, static_cast<double>(frames));
  return position;
}

double PlaybackTimeline::PositionAt(double heard, int64_t frames) const {
  if (segments_.empty()) return pending_ && !pending_->continuous ? pending_->segment.position : 0;
  return Advance(*InForce(heard), heard, frames);
}

bool PlaybackTimeline::LoopsAt(double heard) const {
  const Segment* segment = InForce(heard);
  return segment && segment->loop;
}

}  // namespace engine
