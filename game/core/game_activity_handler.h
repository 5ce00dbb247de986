#pragma once

#include <memory>
#include <string>

#include "engine/core/result.h"
#include "game/core/game_activity.h"
#include "game/core/handled_activities_attribute.h"

namespace tapline {

// A receiver on the activity bus. A handler class returns its own declaration from HandledActivities
// (`static` in the class, built with HandledActivitiesAttribute::Of<ThatClass, …>()); a class that does not
// override it declares nothing.
class IGameActivityHandler {
 public:
  virtual ~IGameActivityHandler() = default;

  // A GUID text made when the handler is built.
  virtual const std::string& Id() const = 0;
  // Acts on an activity that the handler's class declares. A failure comes back as an error, which the bus
  // logs; the activity still counts as delivered.
  virtual engine::Status Handle(const std::shared_ptr<IGameActivity>& activity) = 0;
  // Unregisters from the bus; every handler calls it when it goes away.
  virtual void Dispose() = 0;

  virtual const HandledActivitiesAttribute& HandledActivities() const {
    static const HandledActivitiesAttribute none;
    return none;
  }
};

}  // namespace tapline
