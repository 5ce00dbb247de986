/*
 * Keeps the pause and background flags for the whole process and passes pause and quit on to the
 * current World, if there is one.
 */
#include "engine/platform/application.h"

#include "engine/core/world.h"

namespace engine {

namespace {
bool paused = false;
bool runInBackground = false;
}  // namespace

const std::string& Application::ProductName() {
  static const std::string name = "Tapline";
  return name;
}

const std::string& Application::Identifier() {
  static const std::string id = "com.tapline.game";
  return id;
}

const std::string& Application::Version() {
  static const std::string version = "0.1.0";
  return version;
}

void Application::Pause(bool pause) {
  // Repeating the present state notifies nobody, so two Pause(true) calls in a row reach the World
  // once.
  if (pause == paused) return;
  // Set before the World is told, so code it calls already reads the new state from IsPaused.
  paused = pause;
  if (World::HasCurrent()) World::Current().SetPaused(pause);
}

bool Application::IsPaused() {
  return paused;
}

void Application::Quit() {
  if (World::HasCurrent()) World::Current().Quit();
}

bool Application::IsQuitting() {
  return World::HasCurrent() && World::Current().IsQuitting();
}
bool Application::RunInBackground() {
  return runInBackground;
}
void Application::SetRunInBackground(bool run) {
  runInBackground = run;
}

}  // namespace engine
