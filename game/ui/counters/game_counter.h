#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_counter_event.h"

namespace tapline {

// A number between bounds, shown as text and as a bar fill, optionally kept in the preferences under
// "GameCounter_" + counterID. Count fires the first range holding the unclamped sum, on every call.
class GameCounter : public engine::Component {
 public:
  static constexpr std::string_view kKeyPrefix = "GameCounter_";
  static constexpr float kUnsetMax = 99999;

  std::string counterID;
  engine::Ref<engine::UiText> counterText;
  engine::Ref<engine::UiImage> progressBar;
  float minCount = 0;
  float maxCount = 0;  // 0 at start means kUnsetMax
  float currentCount = 0;
  std::string prefixCounterText;
  std::string afterFixCounterText;
  float offsetCountDisplay = 0;  // display only
  std::vector<GameCounterEvent> listEvents;
  bool isSaveCount = false;
  bool isCallEventOnStart = false;

  void Start() override;
  // Clamps, stores and shows; fires nothing. A value that is not a number is refused and logged.
  void SetCount(float value);
  void Count(float delta);

  std::string Key() const { return std::string(kKeyPrefix) + counterID; }

  static void Describe(engine::TypeBuilder<GameCounter>& type);

 private:
  float Clamp(float value) const;
  void Refresh();
  void FireRange(float count);
};

}  // namespace tapline
