#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/core/game_activity.h"
#include "game/core/game_activity_handler.h"
#include "game/core/singleton.h"

namespace tapline {

// The activity bus: senders push messages, and once per frame every queued message goes to each registered
// handler whose class declares its exact class. A message leaves the queue in the first pass in which a
// handler declares it (or, when it is marked to be dropped, in the first pass that runs at all); otherwise it
// waits, across scenes, until one does.
//
// The pass runs at the start of the frame (the engine's input phase), before any component's Update, so a
// message pushed anywhere in frame n is delivered in frame n + 1, never in the frame that pushed it. All
// that its handlers write is committed at the pass's end, at once.
class GameActivityCenter : public Singleton<GameActivityCenter> {
 public:
  // A second handler with an equal Id is ignored.
  void Register(IGameActivityHandler& handler);
  // Removes every handler with that Id; an unknown one changes nothing.
  void Unregister(const IGameActivityHandler& handler);
  // Queues the activity unless one with an equal Id is waiting. Never delivers inside the call.
  void PushActivity(std::shared_ptr<IGameActivity> activity);

  const std::vector<std::shared_ptr<IGameActivity>>& QueuedActivities() const { return activities_; }

  void Awake() override;
  void OnDestroy() override;

  // The dispatch pass; the frame loop calls it once per frame.
  void DispatchPass();

 private:
  struct HandlerEntry {
    IGameActivityHandler* handler;
    // Kept from registration, so matching never calls into a handler that may be gone.
    std::string id;
    // Set for handlers that are engine objects (components): a destroyed one is never called.
    engine::Ref<engine::Object> object;
    bool isObject;

    IGameActivityHandler* Live() const { return !isObject || object.Get() ? handler : nullptr; }
  };

  // Drops the entries of component handlers destroyed without unregistering.
  void ForgetDeadHandlers();

  void Deliver(const std::shared_ptr<IGameActivity>& activity, IGameActivityHandler& taker);

  std::vector<std::shared_ptr<IGameActivity>> activities_;
  std::vector<HandlerEntry> handlers_;
  int hookId_ = 0;
};

}  // namespace tapline
