#pragma once

#include <functional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// A text that counts from one number to another at a constant speed on scaled time, optionally slowing to
// an end speed near the end, with a tick sound, and reports its arrival exactly once.
class NumberRunning : public engine::Component {
 public:
  engine::Ref<engine::UiText> text;  // none: the text on this object, taken at start
  double numFrom = 0;
  double numTo = 0;
  std::string prefix;
  std::string suffix;
  float timeRun = 0;  // the duration owners pass; not read here
  bool isDotFormat = false;
  // Cleared once the switch to the end speed happens.
  bool isSlowDownAtEnd = false;
  float slowDownRange = 5;
  float slowDownOffset = 50;  // the end speed, used with its own sign
  engine::Ref<engine::AudioClip> sound;
  float soundTimeLength = 0.2f;

  void Start() override;
  void Update() override;

  // Replaces a running run without reporting it. A zero speed reports here, at once.
  void startRun(double from, double to, float duration, std::function<void()> callback = {});
  void setPrefix(const std::string& value) { prefix = value; }
  void setSuffic(const std::string& value) { suffix = value; }
  void setText(const std::string& value);
  bool IsRunning() const { return isRunning; }

  std::string FormatNumber(double value) const;

  static void Describe(engine::TypeBuilder<NumberRunning>& type);

 private:
  void Finish();

  std::function<void()> onFinished;
  double runSpeed = 0;
  bool isRunning = false;
  bool reported = false;  // this run has reported its completion
  float soundTimer = 0;
  int lastSoundNumber = 0;
};

}  // namespace tapline
