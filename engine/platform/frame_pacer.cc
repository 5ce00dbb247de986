/*
 * Works out the unspent part of a frame's time and sleeps for it.
 */
#include "engine/platform/frame_pacer.h"

#include <thread>

#include "engine/platform/screen.h"

namespace engine {

FramePacer::Clock::duration FramePacer::Remaining(Clock::time_point frameStart, Clock::time_point now,
                                                  int fps) {
  // Also keeps the division below from meeting zero.
  if (fps <= 0) return Clock::duration::zero();
  const auto share = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  const Clock::duration spent = now - frameStart;
  // At 50 fps the share is 20 ms: after 12 ms spent, 8 remain; after 25, none.
  return spent >= share ? Clock::duration::zero() : share - spent;
}

void FramePacer::EndFrame() const {
  const Clock::duration wait = Remaining(frameStart_, Clock::now(), Screen::TargetFrameRate());
  if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
}

}  // namespace engine
