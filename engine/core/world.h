#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

class RoutineScheduler;
class World;

// A per-World engine system (tweens, audio, rendering…), made on first use and destroyed with the World
// before its objects. Its constructor takes the World and usually adds phase hooks.
class WorldService {
 public:
  virtual ~WorldService() = default;
};

// The running game: every object, the scenes, and the frame loop that drives the components.
// One World is current at a time (the app's, or a test's); game code reaches it through the free
// functions below and the static calls of GameObject, Time and SceneManager.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool HasCurrent();

  // Runs one frame of `unscaledDelta` real seconds: input, start pass, fixed steps, Update,
  // routines, tweens, LateUpdate, render, end-of-frame waits, destroys, scene activation, preferences.
  void Step(double unscaledDelta);
  bool InFrame() const { return inFrame_; }

  // Systems stepped inside the frame at fixed points (tweens, rendering, the audio device…). SceneGone
  // runs when the loaded scene's objects have been destroyed for another scene, before that one is
  // composed: what only the old scene used can go before the new one is built beside it. Quit runs once,
  // when the world is asked to quit (after OnApplicationQuit): what takes long to let go can begin to.
  enum class Phase { Input, AfterRoutines, Render, EndOfFrame, SceneGone, Quit };
  using PhaseHook = std::function<void()>;
  int AddPhaseHook(Phase phase, PhaseHook hook);
  void RemovePhaseHook(int id);

  // Steps at the two edges of every frame of every world, for systems above the world that serve all
  // worlds: input turns the pushed events into the frame's touches first, preferences commit last. Such a
  // system adds its step from its own source at start-up, so it runs wherever that system is linked in.
  enum class FrameEdge { Start, End };
  static void AddFrameEdgeStep(FrameEdge edge, void (*step)());

  GameObject* CreateObject(std::string name, Scene* scene = nullptr);
  void Destroy(Object* target, float delaySeconds = 0);
  void DestroyImmediate(Object* target);
  void KeepAcrossLoads(GameObject* object);

  Scene& ActiveScene() { return *loadedScene_; }
  Scene& KeptScene() { return *keptScene_; }
  Scene& TemplateStore() { return *templateStore_; }
  // Where objects made now go: the template store while a template is composed, else the loaded scene.
  Scene& TargetScene() {
    return !compositions_.empty() && compositions_.back() ? *templateStore_ : *loadedScene_;
  }

  // While composing, AddComponent and SetActive defer Awake/OnEnable until the outermost EndComposition,
  // so that a composition can set fields before the components wake. Compositions nest, each with its own
  // target: a template first loaded inside a scene's composition is still built into the template store.
  void BeginComposition(bool intoTemplateStore = false);
  void EndComposition();
  bool Composing() const { return !compositions_.empty(); }

  // Replaces the loaded scene's objects with a fresh scene of this name, built by `compose`.
  void ReplaceLoadedScene(const std::string& name, const std::function<void()>& compose);

  // Visits every object of the loaded scene and then of the kept scene in hierarchy order.
  template <class F>
  void WalkSceneObjects(bool includeInactive, F&& visit) const {
    for (const Scene* scene : {loadedScene_.get(), keptScene_.get()})
      for (Transform* root : scene->roots)
        if (!root->GetGameObject()->Walk(includeInactive, visit)) return;
  }

  RoutineScheduler& Routines() { return *routines_; }

  template <class T>
  T& Service() {
    static_assert(std::is_base_of_v<WorldService, T>);
    auto& slot = services_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<T>(*this);
    return static_cast<T&>(*slot);
  }
  // The service when it has been made, without making it.
  template <class T>
  T* FindService() const {
    auto found = services_.find(std::type_index(typeid(T)));
    return found == services_.end() ? nullptr : static_cast<T*>(found->second.get());
  }

  // Application events.
  void SetPaused(bool paused);
  void Quit();
  bool IsQuitting() const { return quitting_; }

  size_t ObjectCount() const { return objects_.size(); }

 private:
  friend class GameObject;
  friend class Component;

  void Attach(GameObject& go, std::unique_ptr<Component> component);
  void Wake(Component& c);
  void CallEnable(Component& c);
  void CallDisable(Component& c);
  void OnActivated(GameObject& go);
  void OnDeactivated(GameObject& go);
  void StartPass();
  void FixedSteps();
  void FramePass(void (Component::*hook)());
  void FlushDestroys(bool dueOnly);
  void DestroyObjectNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void RemoveFromScene(GameObject& go);
  void RunHooks(Phase phase);
  void ForgetBehaviour(Component& c);
  void CompactBehaviours();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> behaviours_;  // in creation order; null where removed
  bool behavioursDirty_ = false;
  std::vector<Ref<Component>> pendingWake_;  // deferred by composition
  std::vector<bool> compositions_;  // open compositions, innermost last: true when into the template store

  struct PendingDestroy {
    Ref<Object> target;
    double dueTime;
  };
  std::vector<PendingDestroy> pendingDestroys_;

  std::unique_ptr<Scene> loadedScene_;
  std::unique_ptr<Scene> keptScene_;
  std::unique_ptr<Scene> templateStore_;
  int nextSceneHandle_ = 1;

  struct Hook {
    int id;
    Phase phase;
    PhaseHook run;
  };
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;

  std::unique_ptr<RoutineScheduler> routines_;
  std::unordered_map<std::type_index, std::unique_ptr<WorldService>> services_;
  double fixedAccumulator_ = 0;
  bool inFrame_ = false;
  bool quitting_ = false;
  World* previous_ = nullptr;
};

// Destroys an object or component at the end of the frame (or after `delaySeconds` of game time).
// Until then it stays alive and findable.
void Destroy(Object* target, float delaySeconds = 0);
template <class T>
void Destroy(const Ref<T>& target, float delaySeconds = 0) {
  Destroy(target.Get(), delaySeconds);
}
// Destroys at once: OnDisable and OnDestroy run now and every handle reads null on return.
void DestroyImmediate(Object* target);
template <class T>
void DestroyImmediate(const Ref<T>& target) {
  DestroyImmediate(target.Get());
}
void DontDestroyOnLoad(GameObject* object);

// Searches of the loaded and kept scenes, in hierarchy order.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  World::Current().WalkSceneObjects(includeInactive, [&](const GameObject& go) {
    found = go.GetComponent<T>();
    return found == nullptr;
  });
  return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  World::Current().WalkSceneObjects(includeInactive, [&](const GameObject& go) {
    for (T* t : go.GetComponents<T>()) out.push_back(t);
    return true;
  });
  return out;
}
// The first object with this name, inactive ones included.
GameObject* FindObjectByName(std::string_view name, bool includeInactive = true);

}  // namespace engine
