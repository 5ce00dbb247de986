#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "game/net/remote/remote_feature_key.h"

namespace tapline {

// Brings the remote values into GameConfig. The first instance (Home places it) starts the service's fetch
// and applies what is at hand at once (the values cached by an earlier run); on the first frame the
// service reports ready it sets `isLoad`, applies the fresh values and runs `onRemoteConfigLoad`, once per
// run. A later instance destroys its own object at creation.
//
// Every value read is cached as text in the preferences under its key, so the next start begins from
// the values last received. "MULTI_CONFIG" holds a JSON object whose members override single keys for
// every reader.
class RemoteConfig : public engine::Component {
 public:
  static constexpr size_t kMaxKeyLength = 12;
  static constexpr std::string_view multiConfigKey = "MULTI_CONFIG";
  // Keys whose value is fixed in a run inside the editor, with their values at the same index.
  inline static const std::vector<std::string> editorOverrideKeys = {"OBOXT"};
  inline static const std::vector<std::string> editorOverrideValues = {"2.5"};

  inline static engine::Ref<RemoteConfig> ins;
  // False until the fresh values are applied; set before they are.
  bool isLoad = false;
  engine::CallbackList<> onRemoteConfigLoad;

  static void Describe(engine::TypeBuilder<RemoteConfig>& type);
  void Awake() override;
  void Update() override;

  // True in the editor; otherwise whether the service has finished its fetch (see
  // RemoteConfigService::IsReady).
  static bool IsRemoteConfigsReady();

  // The value of a key: the "MULTI_CONFIG" member for it, else the service's value once ready (written to
  // the cache), else the cached text, else the default. Keys longer than kMaxKeyLength are logged as an
  // error and read all the same.
  static std::string GetRemoteString(std::string_view key, std::string_view defaultValue);
  static std::string GetRemoteString(std::string_view key) { return GetRemoteString(key, ""); }
  // Empty text gives the default; other text that is no value of the type is logged and gives it too.
  // Integers read in the device's culture ("42" with blanks around, nothing else).
  static int GetRemoteInt(std::string_view key, int defaultValue);
  // A feature switch, by its description text.
  static int GetRemoteInt(RemoteFeatureKey feature, int defaultValue);
  // Numbers read in the invariant culture in every style: "1,5" is 15, "(2)" is -2, "2.5e1" is 25.
  static float GetRemoteFloat(std::string_view key, float defaultValue);
  // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
  static engine::Color GetRemoteColor(std::string_view key, engine::Color defaultValue);
  // The service's own value of a key, or the default when it has none; in the editor "MULTI_CONFIG" is
  // always empty.
  static std::string GetRemoteConfigsValueAsString(std::string_view key, std::string_view defaultValue);

  // Writes every key of the remote key table onto its GameConfig field, in the table's order.
  static void LoadNewConfig();

 private:
  void Apply();
};

}  // namespace tapline
