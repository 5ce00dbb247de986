#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/guid.h"
#include "game/core/game_activity_handler.h"

namespace tapline {

// A scene component on the activity bus: a GUID of its own, registered when its object starts and
// unregistered when it is destroyed (or disposed), so it hears the bus only while its scene runs.
class ChallengeBusHandler : public engine::Component, public IGameActivityHandler {
 public:
  const std::string& Id() const override { return id_; }
  // Nothing to leave once the bus is gone (the app is quitting).
  void Dispose() override;
  void Start() override;
  void OnDestroy() override { Dispose(); }

 private:
  std::string id_ = engine::Guid::NewText();
};

}  // namespace tapline
