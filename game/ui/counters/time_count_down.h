#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// Whole seconds counted down on real time, so it runs on through a pause: each step subtracts the whole
// real-time gap since the last one, reports each new whole second, and the run ends one step after the time
// has gone below 0 (so -1 is shown and ticked when it lands exactly on 0).
class TimeCountDown : public engine::Component {
 public:
  using EndCallback = std::function<void(bool)>;
  using TickCallback = std::function<void(int)>;

  engine::Ref<engine::UiText> text;  // none: the text on this object, taken at start
  bool isTimeFormat = false;
  std::string prefixTxt;  // English; translated at start
  std::string endTxt;
  float time = 0;  // above 0 at start: a countdown of its whole seconds begins
  float updateInterval = 1;

  void Start() override;
  void Update() override;

  // The end callback always receives true.
  void StartRun(int seconds, EndCallback end = {}, TickCallback tick = {});
  // Ends silently; the text stays.
  void Stop() { isRunning = false; }
  void setUpdateTextFlag(bool value) { isUpdateText = value; }
  void setText(const std::string& value);
  int GetTime() const;
  bool IsRunning() const { return isRunning; }

  static void Describe(engine::TypeBuilder<TimeCountDown>& type);

 private:
  void RefreshText();

  std::string prefixText;
  std::string suffixText;
  bool isRunning = false;
  bool isUpdateText = false;
  int lastWholeSeconds = 0;
  EndCallback onEnd;
  TickCallback onTick;
  float lastStepTime = 0;
};

}  // namespace tapline
