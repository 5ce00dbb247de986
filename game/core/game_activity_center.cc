#include "game/core/game_activity_center.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_set>
#include <utility>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/value_type.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"

namespace tapline {

void GameActivityCenter::Awake() {
  Singleton::Awake();
  hookId_ = engine::World::Current().AddPhaseHook(engine::World::Phase::Input, [this] { DispatchPass(); });
}

void GameActivityCenter::OnDestroy() {
  engine::World::Current().RemovePhaseHook(hookId_);
}

void GameActivityCenter::ForgetDeadHandlers() {
  std::erase_if(handlers_, [](const HandlerEntry& entry) { return !entry.Live(); });
}

void GameActivityCenter::Register(IGameActivityHandler& handler) {
  ForgetDeadHandlers();
  const std::string& id = handler.Id();
  const bool known = std::any_of(handlers_.begin(), handlers_.end(),
                                 [&](const HandlerEntry& entry) { return entry.id == id; });
  if (known) return;
  auto* object = dynamic_cast<engine::Object*>(&handler);
  handlers_.push_back({&handler, id, engine::Ref<engine::Object>(object), object != nullptr});
}

void GameActivityCenter::Unregister(const IGameActivityHandler& handler) {
  ForgetDeadHandlers();
  const std::string id = handler.Id();
  std::erase_if(handlers_, [&](const HandlerEntry& entry) { return entry.id == id; });
}

void GameActivityCenter::PushActivity(std::shared_ptr<IGameActivity> activity) {
  if (!activity) return;
  const bool queued = std::any_of(activities_.begin(), activities_.end(),
                                  [&](const auto& waiting) { return waiting->Id() == activity->Id(); });
  if (!queued) activities_.push_back(std::move(activity));
}

void GameActivityCenter::DispatchPass() {
  if (activities_.empty() || handlers_.empty()) return;
  // What the handlers of a pass write reaches the store in one commit: the takers of one message (the
  // play's record, its challenge step, its achievements) are kept or lost together by a kill.
  const engine::PlayerPrefs::OneCommit commit;
  std::unordered_set<std::string> handled;
  const std::vector<std::shared_ptr<IGameActivity>> snapshot = activities_;
  for (const std::shared_ptr<IGameActivity>& activity : snapshot) {
    const IGameActivity& queued = *activity;
    // The takers are fixed before any of them runs: a handler that unregisters during the delivery does
    // not take the current activity from those after it, and one that registers first takes the next.
    std::vector<HandlerEntry> takers;
    for (const HandlerEntry& entry : handlers_) {
      IGameActivityHandler* handler = entry.Live();
      if (!handler) continue;
      const HandledActivitiesAttribute& declared = handler->HandledActivities();
      if (declared.IsDeclaredOn(typeid(*handler)) && declared.Handles(typeid(queued)))
        takers.push_back(entry);
    }
    if (!takers.empty() || activity->DropWhenUnhandled()) handled.insert(activity->Id());
    // Checked again at each call: an earlier taker may have destroyed a later one.
    for (const HandlerEntry& taker : takers)
      if (IGameActivityHandler* live = taker.Live()) Deliver(activity, *live);
  }
  std::erase_if(activities_, [&](const auto& activity) { return handled.count(activity->Id()) > 0; });
}

void GameActivityCenter::Deliver(const std::shared_ptr<IGameActivity>& activity,
                                 IGameActivityHandler& taker) {
  // A failing handler costs only its own delivery: the pass goes on and the activity still leaves the
  // queue, so a broken handler cannot make the bus deliver the same activity every frame.
  engine::Status outcome = engine::OkStatus();
  const bool ran = engine::Guarded("activity handler", [&] { outcome = taker.Handle(activity); });
  if (ran && !outcome) {
    const IGameActivity& delivered = *activity;
    engine::Log::Error("Activity handler " + engine::ShortTypeName(typeid(taker)) + " failed on " +
                       engine::ShortTypeName(typeid(delivered)) + ": " + outcome.ErrorMessage());
  }
}

}  // namespace tapline
