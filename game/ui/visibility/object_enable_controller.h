#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/net/remote/remote_feature_key.h"
#include "game/ui/base_object_enable_condition.h"

namespace tapline {

// Shows its object while a remote feature switch is above 0 (DEFAULT when the remote configuration has no
// integer for it) and every further condition holds. It applies itself at start and again at each arrival
// of remote values, also while its object is hidden, until it is destroyed.
class ObjectEnableController : public engine::Component {
 public:
  int DEFAULT = 1;
  RemoteFeatureKey name = RemoteFeatureKey::DEFAULT;
  // An int field of GameConfig whose value, read once at start, replaces DEFAULT.
  std::string defaultVariableName;
  std::vector<engine::Ref<BaseObjectEnableCondition>> othersObjectEnableCondition;

  void Start() override;
  void OnDestroy() override;
  bool CheckEnable() const;
  void ApplyEnable();

  static void Describe(engine::TypeBuilder<ObjectEnableController>& type);

 protected:
  virtual bool SwitchHolds(int value) const { return value > 0; }

 private:
  int remoteListener_ = 0;
};

// The same with a list of accepted switch values; an empty list never holds.
class GroupObjectEnableController : public ObjectEnableController {
 public:
  std::vector<int> objectEnableConfigValues;
  std::string note;  // for whoever edits the scene

  static void Describe(engine::TypeBuilder<GroupObjectEnableController>& type);

 protected:
  bool SwitchHolds(int value) const override;
};

}  // namespace tapline
