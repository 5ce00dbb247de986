/*
 * Keeps a table of named composition functions and swaps the active scene by running one of them.
 * Inside a frame a load request is only stored, and EndOfFrame carries it out; outside one,
 * LoadScene activates at once. A new request for a registered name cancels the stored one, so a
 * single load is pending at a time. Handlers hear of the swap after the World has made it.
 */
#include "engine/core/scene_manager.h"

#include <unordered_map>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/world.h"

namespace engine {

namespace {

SceneManager::Registrations& Compositions() {
  static SceneManager::Registrations compositions;
  return compositions;
}

struct Runtime {
  SceneLoadOperationPtr pending;  // at most one load runs at a time
  // True once the next EndOfFrame may activate: LoadScene sets it at once, so the swap comes at
  // the end of the same frame, while an asynchronous load needs one EndOfFrame to reach 0.9 and a
  // second to activate.
  bool reachedLoadedStep = false;
  CallbackList<const std::string&, LoadSceneMode> loaded;
  CallbackList<const std::string&> unloaded;
};

Runtime& State() {
  static Runtime runtime;
  return runtime;
}

}  // namespace

void SceneManager::Register(const std::string& name, Composition compose) {
  Compositions()[name] = std::move(compose);
}

SceneManager::Registrations SceneManager::Registered() {
  return Compositions();
}

void SceneManager::RestoreRegistrations(Registrations registrations) {
  Compositions() = std::move(registrations);
}

bool SceneManager::Exists(const std::string& name) {
  return Compositions().count(name) > 0;
}

std::string SceneManager::ActiveSceneName() {
  return World::Current().ActiveScene().name;
}

bool SceneManager::IsLoading() {
  return State().pending != nullptr;
}

void SceneManager::CancelPending(const std::string& reason) {
  auto& pending = State().pending;
  if (!pending) return;
  Log::Warning("Scene load of '" + pending->sceneName_ + "' cancelled: " + reason);
  pending->cancelled_ = true;
  // Done is set too, so a routine waiting on the operation resumes instead of waiting forever.
  pending->done_ = true;
  pending.reset();
}

void SceneManager::LoadScene(const std::string& name) {
  if (!Exists(name)) {
    Log::Error("Scene '" + name + "' is not registered");
    return;
  }
  CancelPending("a load of '" + name + "' was asked");
  if (!World::Current().InFrame()) {
    Activate(name);
    return;
  }
  auto op = std::make_shared<SceneLoadOperation>(name);
  op->progress_ = 0.9f;
  State().pending = op;
  State().reachedLoadedStep = true;
}

SceneLoadOperationPtr SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<SceneLoadOperation>(name);
  // An unknown name gives a finished, cancelled operation, never null, and leaves a pending load
  // alone.
  if (!Exists(name)) {
    Log::Error("Scene '" + name + "' is not registered");
    op->cancelled_ = true;
    op->done_ = true;
    return op;
  }
  CancelPending("a load of '" + name + "' was asked");
  State().pending = op;
  State().reachedLoadedStep = false;
  return op;
}

void SceneManager::ReloadActiveScene() {
  LoadScene(ActiveSceneName());
}

void SceneManager::EndOfFrame() {
  Runtime& rt = State();
  if (!rt.pending) return;
  if (!rt.reachedLoadedStep) {
    // Loading takes one frame; then the scene waits for its activation.
    rt.pending->progress_ = 0.9f;
    rt.reachedLoadedStep = true;
    return;
  }
  if (!rt.pending->allowSceneActivation_) return;
  // Taken out before activation, so a load asked for by the composition or a handler does not
  // cancel this one.
  SceneLoadOperationPtr op = std::move(rt.pending);
  Activate(op->sceneName_);
  op->progress_ = 1;
  op->done_ = true;
}

void SceneManager::Activate(const std::string& name) {
  World& world = World::Current();
  std::string previous = world.ActiveScene().name;
  // A copy, so that composing may change the registrations without destroying the function being
  // run.
  const Composition compose = Compositions()[name];
  world.ReplaceLoadedScene(name, compose);
  if (!previous.empty()) State().unloaded.Invoke("sceneUnloaded", previous);
  State().loaded.Invoke("sceneLoaded", name, LoadSceneMode::Single);
}

int SceneManager::AddSceneLoaded(LoadedHandler handler) {
  return State().loaded.Add(std::move(handler));
}
int SceneManager::AddSceneUnloaded(UnloadedHandler handler) {
  return State().unloaded.Add(std::move(handler));
}

void SceneManager::RemoveHandler(int id) {
  State().loaded.Remove(id);
  State().unloaded.Remove(id);
}

void SceneManager::ResetRuntime() {
  State() = Runtime{};
}

}  // namespace engine
