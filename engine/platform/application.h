#pragma once

#include <string>

namespace engine {

// Facts about the running application and its run state.
class Application {
 public:
  static const std::string& ProductName();
  static const std::string& Identifier();
  static const std::string& Version();

  // Tells every active component, as the phone does when the app goes to the background and back.
  static void Pause(bool paused);
  static bool IsPaused();
  // Tells every active component and marks the application as quitting; the frame loop then stops.
  static void Quit();
  static bool IsQuitting();
  static bool RunInBackground();
  static void SetRunInBackground(bool run);
};

}  // namespace engine
