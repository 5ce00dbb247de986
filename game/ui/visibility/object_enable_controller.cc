/*
 * Turns a remote switch value and a list of conditions into the active state of the component's
 * own object. Start first settles the fallback value, applies the result and then subscribes to
 * the remote configuration, so each arrival runs the same check again until OnDestroy
 * unsubscribes. GroupObjectEnableController replaces just the test on the switch value and reuses
 * the rest.
 */
#include "game/ui/visibility/object_enable_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/game_config_fields.h"
#include "game/net/remote/remote_config.h"

namespace tapline {

void ObjectEnableController::Start() {
  if (!defaultVariableName.empty()) {
    const GameConfigField* field = GameConfigFields::Find(defaultVariableName);
    // An unknown name and a field of another type both end up as null here and leave DEFAULT as it
    // was.
    if (const int* value = field ? field->As<int>() : nullptr) {
      DEFAULT = *value;
    } else {
      engine::Log::Warning("ObjectEnableController '" + GetGameObject()->Name() +
                           "': GameConfig has no int field '" + defaultVariableName + "'; DEFAULT stays " +
                           std::to_string(DEFAULT));
    }
  }
  ApplyEnable();
  if (RemoteConfig* remote = RemoteConfig::ins.Get()) {
    // The callback looks the controller up through a Ref at each arrival, so a call after it has
    // gone does nothing.
    const engine::Ref<ObjectEnableController> self(this);
    remoteListener_ = remote->onRemoteConfigLoad.Add([self] {
      if (ObjectEnableController* controller = self.Get()) controller->ApplyEnable();
    });
  }
}

void ObjectEnableController::OnDestroy() {
  // A zero id means nothing was subscribed, as when Start found no RemoteConfig.
  if (RemoteConfig* remote = RemoteConfig::ins.Get(); remote && remoteListener_)
    remote->onRemoteConfigLoad.Remove(remoteListener_);
}

bool ObjectEnableController::CheckEnable() const {
  if (!SwitchHolds(RemoteConfig::GetRemoteInt(name, DEFAULT))) return false;
  // Asked only once the switch holds. An empty list passes, but an entry with an empty reference
  // fails and hides the object.
  return std::ranges::all_of(
      othersObjectEnableCondition,
      [](const engine::Ref<BaseObjectEnableCondition>& c) { return c && c->IsEnabled(); });
}

void ObjectEnableController::ApplyEnable() {
  GetGameObject()->SetActive(CheckEnable());
}

void ObjectEnableController::Describe(engine::TypeBuilder<ObjectEnableController>& type) {
  type.Field("DEFAULT", &ObjectEnableController::DEFAULT)
      .Field("name", &ObjectEnableController::name)
      .Field("defaultVariableName", &ObjectEnableController::defaultVariableName)
      .Field("othersObjectEnableCondition", &ObjectEnableController::othersObjectEnableCondition);
}

bool GroupObjectEnableController::SwitchHolds(int value) const {
  // With 1 and 3 listed, a switch of 2 hides the object although it is above 0; a listed 0 would
  // show it.
  return std::ranges::find(objectEnableConfigValues, value) != objectEnableConfigValues.end();
}

void GroupObjectEnableController::Describe(engine::TypeBuilder<GroupObjectEnableController>& type) {
  type.Inherit<ObjectEnableController>()
      .Field("objectEnableConfigValues", &GroupObjectEnableController::objectEnableConfigValues)
      .Field("note", &GroupObjectEnableController::note);
}

}  // namespace tapline
