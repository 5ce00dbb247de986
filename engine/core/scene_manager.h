#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/async_operation.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// A scene load in progress. Progress runs to 0.9 while loading and stops there until activation is
// allowed; the scene then replaces the loaded one at the end of a frame and the operation is done.
class SceneLoadOperation : public AsyncOperation {
 public:
  explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
  bool IsDone() const override { return done_; }
  float Progress() const override { return progress_; }
  bool AllowSceneActivation() const { return allowSceneActivation_; }
  void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }
  const std::string& SceneName() const { return sceneName_; }
  bool Cancelled() const { return cancelled_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  float progress_ = 0;
  bool allowSceneActivation_ = true;
  bool done_ = false;
  bool cancelled_ = false;
};

using SceneLoadOperationPtr = std::shared_ptr<SceneLoadOperation>;

// Scenes by name. A scene is built by a registered composition function, which makes its objects
// and sets their fields; the components wake once the composition returns.
class SceneManager {
 public:
  using Composition = std::function<void()>;
  static void Register(const std::string& name, Composition compose);
  static bool Exists(const std::string& name);
  // Every composition registered so far, and putting such a set back in place of the current one: a test
  // starts on the registrations of a fresh start.
  using Registrations = std::unordered_map<std::string, Composition>;
  static Registrations Registered();
  static void RestoreRegistrations(Registrations registrations);

  // Inside a frame the load happens at the end of the frame; outside one, at once.
  // An unknown name is logged and ignored. A held asynchronous load is cancelled (logged).
  static void LoadScene(const std::string& name);
  static SceneLoadOperationPtr LoadSceneAsync(const std::string& name);
  static void ReloadActiveScene();
  static std::string ActiveSceneName();
  // A load has been asked for and has not yet replaced the active scene.
  static bool IsLoading();

  using LoadedHandler = std::function<void(const std::string& name, LoadSceneMode mode)>;
  using UnloadedHandler = std::function<void(const std::string& name)>;
  static int AddSceneLoaded(LoadedHandler handler);
  static int AddSceneUnloaded(UnloadedHandler handler);
  static void RemoveHandler(int id);

  // Called by the frame loop at the end of every frame.
  static void EndOfFrame();
  // Forgets loads and handlers of a finished World.
  static void ResetRuntime();

 private:
  static void Activate(const std::string& name);
  static void CancelPending(const std::string& reason);
};

}  // namespace engine
