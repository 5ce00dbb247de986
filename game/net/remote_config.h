#pragma once

#include <string>
#include <string_view>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/net/remote_feature_key.h"

namespace tapline {

// The game's side of the remote configuration: once the service has answered (fresh, cached or not at
// all), the remote values are written onto GameConfig, `isLoad` is set and `onRemoteConfigLoad` runs, all
// in one step; each later answer applies the values and runs the handlers again.
class RemoteConfig : public engine::Component {
 public:
  inline static engine::Ref<RemoteConfig> ins;
  bool isLoad = false;
  engine::CallbackList<> onRemoteConfigLoad;

  static void Describe(engine::TypeBuilder<RemoteConfig>& type);
  void Awake() override;
  // Asks the service for the values; the answer arrives at a later frame.
  void Start() override;
  void OnDestroy() override;

  // The remote text; the default when absent. Keys longer than 12 characters are logged as an error and
  // looked up all the same.
  static std::string GetRemoteString(std::string_view key, std::string_view defaultValue);
  // The remote value's text read as an integer; the default when absent or not an integer (logged).
  static int GetRemoteInt(std::string_view key, int defaultValue);
  // A feature switch, by its description text.
  static int GetRemoteInt(RemoteFeatureKey feature, int defaultValue);
  // Writes the remote values of the known keys onto their GameConfig fields.
  static void ApplyToGameConfig();

 private:
  void OnFetched();

  int fetchListener_ = 0;
};

}  // namespace tapline
