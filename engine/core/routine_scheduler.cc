#include "engine/core/routine_scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/overloaded.h"
#include "engine/core/time.h"

namespace engine {

namespace {

// Unique across schedulers, so a handle never names another scheduler's routine.
uint64_t NextRoutineId() {
  static uint64_t last = 0;
  return ++last;
}

}  // namespace

struct RoutineScheduler::Entry {
  uint64_t id;
  OwnerId owner;
  Routine routine;
  // When the current wait was yielded.
  int64_t waitFrame = 0;
  double deadline = 0;    // of a seconds wait, on its clock
  bool stepping = false;  // its step is on the call stack: its frame must outlive the step
  bool ended = false;
};

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
  StopWhere([](const OwnerId&) { return true; });
}

RoutineHandle RoutineScheduler::Start(OwnerId owner, Routine routine) {
  // The entry lives on the heap: steps may start routines and grow entries_ while it is in use.
  Entry& entry =
      *entries_.emplace_back(std::make_unique<Entry>(Entry{NextRoutineId(), owner, std::move(routine)}));
  Poll(entry, Phase::kStart);
  return RoutineHandle(entry.id);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (Entry* entry = Find(handle)) End(*entry);
}

void RoutineScheduler::StopAll(OwnerId owner) {
  StopWhere([owner](const OwnerId& o) { return o == owner; });
}

void RoutineScheduler::StopAllOfObject(uint64_t object) {
  StopWhere([object](const OwnerId& o) { return o.object == object; });
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return Find(handle) != nullptr;
}

size_t RoutineScheduler::RunningCount() const {
  return std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->ended; });
}

void RoutineScheduler::Tick() {
  Run(Phase::kFrame);
}

void RoutineScheduler::TickFixed() {
  Run(Phase::kFixed);
}

void RoutineScheduler::TickEndOfFrame() {
  Run(Phase::kEndOfFrame);
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle handle) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), handle.Id(),
                             [](const auto& e, uint64_t id) { return e->id < id; });
  return it != entries_.end() && (*it)->id == handle.Id() && !(*it)->ended ? it->get() : nullptr;
}

void RoutineScheduler::Run(Phase phase) {
  ++runDepth_;
  // Only the routines present when the tick began, each once: a wait yielded during a tick never ends in
  // that same tick. Index access because steps may append.
  for (size_t i = 0, n = entries_.size(); i < n; ++i) Poll(*entries_[i], phase);
  if (--runDepth_ == 0) std::erase_if(entries_, [](const auto& e) { return e->ended; });
}

void RoutineScheduler::Poll(Entry& entry, Phase phase) {
  if (entry.ended) return;
  bool stepped = false;
  bool alive = true;
  entry.stepping = true;
  try {
    if (WaitOver(entry, phase)) {
      stepped = true;
      alive = entry.routine.MoveNext();
    }
  } catch (const std::exception& e) {
    Report(entry, e.what());
    alive = false;
  } catch (...) {
    Report(entry, "unknown exception");
    alive = false;
  }
  entry.stepping = false;
  if (!alive || entry.ended) {
    End(entry);
  } else if (stepped) {
    BeginWait(entry);
  }
}

bool RoutineScheduler::WaitOver(const Entry& entry, Phase phase) const {
  if (phase == Phase::kStart) return true;
  const TimeState& time = Time::State();
  const bool laterFrame = phase == Phase::kFrame && time.frameCount > entry.waitFrame;
  return std::visit(
      Overloaded{
          [&](const RoutineItem::FixedStep&) { return phase == Phase::kFixed; },
          [&](const RoutineItem::EndOfFrame&) { return phase == Phase::kEndOfFrame; },
          [&](const RoutineItem::ScaledSeconds&) { return laterFrame && time.time >= entry.deadline; },
          [&](const RoutineItem::RealSeconds&) {
            return laterFrame && time.realtimeSinceStartup >= entry.deadline;
          },
          [&](const RoutineItem::Until& until) { return laterFrame && until.condition(); },
          [&](const RoutineItem::Async& async) {
            return laterFrame && (!async.operation || async.operation->IsDone());
          },
          [&](const RoutineItem::Running& running) { return laterFrame && !IsRunning(running.handle); },
          // Next frame and values. Nested routines never show here: the routine runs them itself.
          [&](const auto&) { return laterFrame; },
      },
      entry.routine.Current().Data());
}

void RoutineScheduler::BeginWait(Entry& entry) const {
  const TimeState& time = Time::State();
  entry.waitFrame = time.frameCount;
  const RoutineItem& item = entry.routine.Current();
  if (const auto* scaled = item.Get<RoutineItem::ScaledSeconds>()) {
    entry.deadline = time.time + scaled->seconds;
  } else if (const auto* real = item.Get<RoutineItem::RealSeconds>()) {
    entry.deadline = time.realtimeSinceStartup + real->seconds;
  }
}

void RoutineScheduler::End(Entry& entry) {
  entry.ended = true;
  // A routine stopped from inside its own step is destroyed once that step returns.
  if (!entry.stepping) entry.routine.Dispose();
}

void RoutineScheduler::StopWhere(const std::function<bool(const OwnerId&)>& matches) {
  // Destroying a frame runs its destructors, which may start routines: index access, size read each time.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = *entries_[i];
    if (!entry.ended && matches(entry.owner)) End(entry);
  }
}

void RoutineScheduler::Report(const Entry& entry, std::string_view what) const {
  std::string message = "Routine of object " + std::to_string(entry.owner.object) + " component " +
                        std::to_string(entry.owner.component) + " ended by an exception: ";
  message += what;
  Log::Error(message);
}

}  // namespace engine
