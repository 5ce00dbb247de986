#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

// Who a hosted routine belongs to, as opaque ids: the object and the component that started it.
struct OwnerId {
  uint64_t object = 0;
  uint64_t component = 0;
  bool operator==(const OwnerId&) const = default;
};

// Hosts routines and resumes each when what it waits for has happened. Main thread only.
//
// The frame loop calls Tick once per frame after Update, TickFixed after each fixed step and TickEndOfFrame
// after rendering. A wait counts from the moment it is yielded: a frame wait (next frame, seconds,
// conditions, operations, handles, values) resumes at the earliest in the Tick of a later frame, as given
// by Time's frame count; fixed-step and end-of-frame waits resume in the next TickFixed / TickEndOfFrame
// call, so an end-of-frame wait yielded during Update resumes after this frame's rendering.
//
// Starting or stopping routines from inside a step is safe: a routine started during a tick waits for the
// next one; a stopped routine never resumes (one that stops itself finishes its current step first).
class RoutineScheduler {
 public:
  // Routines ended by an exception are reported through Log::Error.
  RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the first step before returning. The handle reports not running if that step already ended it.
  RoutineHandle Start(OwnerId owner, Routine routine);
  void Stop(RoutineHandle handle);
  // Every routine of that component.
  void StopAll(OwnerId owner);
  // Every routine of every component of that object: for deactivation and destruction.
  void StopAllOfObject(uint64_t object);

  bool IsRunning(RoutineHandle handle) const;
  size_t RunningCount() const;

  void Tick();
  void TickFixed();
  void TickEndOfFrame();

 private:
  enum class Phase { kStart, kFrame, kFixed, kEndOfFrame };
  struct Entry;

  Entry* Find(RoutineHandle handle) const;
  void Run(Phase phase);
  void Poll(Entry& entry, Phase phase);
  bool WaitOver(const Entry& entry, Phase phase) const;
  void BeginWait(Entry& entry) const;
  void End(Entry& entry);
  void StopWhere(const std::function<bool(const OwnerId&)>& matches);
  void Report(const Entry& entry, std::string_view what) const;

  std::vector<std::unique_ptr<Entry>> entries_;  // in start order, so ordered by id; ended ones swept later
  int runDepth_ = 0;
};

}  // namespace engine
