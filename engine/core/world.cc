/*
 * Runs the frame loop and owns the life cycle of objects and components. An attached component is
 * woken at once or when the outermost composition closes; behaviours then get Start in a later
 * StartPass and are driven by FramePass from there. Delayed destroys wait in a queue that Step
 * flushes after rendering, while DestroyImmediate acts on the spot. The passes walk behaviours_ by
 * index, so a removal leaves a null slot, which CompactBehaviours drops when the passes are over.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace engine {

namespace {
World* current = nullptr;

// Function statics are built on first use, so a step can be registered during static
// initialisation, whatever the order of the source files. The lists are shared by all worlds.
std::vector<void (*)()>& FrameEdgeSteps(World::FrameEdge edge) {
  static std::vector<void (*)()> start;
  static std::vector<void (*)()> end;
  return edge == World::FrameEdge::Start ? start : end;
}

void RunFrameEdge(World::FrameEdge edge) {
  for (void (*step)() : FrameEdgeSteps(edge)) step();
}

}  // namespace

World::World()
    : loadedScene_(std::make_unique<Scene>()),
      keptScene_(std::make_unique<Scene>()),
      templateStore_(std::make_unique<Scene>()),
      routines_(std::make_unique<RoutineScheduler>()),
      previous_(current) {
  // Handles count up from 1, so these scenes take 1, 2 and 3 and the first ReplaceLoadedScene
  // gives the loaded scene 4.
  loadedScene_->handle = nextSceneHandle_++;
  keptScene_->handle = nextSceneHandle_++;
  keptScene_->name = "DontDestroyOnLoad";
  keptScene_->kind = Scene::Kind::KeptAcrossLoads;
  templateStore_->handle = nextSceneHandle_++;
  templateStore_->kind = Scene::Kind::TemplateStore;
  // The former current world was saved in previous_ and returns in the destructor, so worlds that
  // overlap must be destroyed in reverse order of creation.
  current = this;
  Time::Reset();
  SceneManager::ResetRuntime();
}

World::~World() {
  quitting_ = true;
  // Teardown runs no hooks: components may already see half-destroyed neighbours.
  behaviours_.clear();
  pendingWake_.clear();
  hooks_.clear();
  services_.clear();
  routines_.reset();
  // All handles are cut before the first object is freed, so a Ref followed from a destructor
  // reads null instead of a neighbour that is already gone.
  for (auto& go : objects_) {
    for (auto& c : go->components_) c->InvalidateHandles();
    go->InvalidateHandles();
  }
  objects_.clear();
  SceneManager::ResetRuntime();
  current = previous_;
}

// Needs a live World: the pointer is not checked here, so code that may run without one asks
// HasCurrent first.
World& World::Current() {
  return *current;
}
bool World::HasCurrent() {
  return current != nullptr;
}

GameObject* World::CreateObject(std::string name, Scene* scene) {
  auto go = std::unique_ptr<GameObject>(new GameObject());
  GameObject* raw = go.get();
  raw->SetName(std::move(name));
  raw->scene_ = scene ? scene : &TargetScene();
  // Taken before the push, so it is the slot the object is about to fill; DestroyObjectNow relies
  // on it to find the object without a search.
  raw->worldIndex_ = objects_.size();
  objects_.push_back(std::move(go));
  auto transform = std::make_unique<Transform>();
  raw->transform_ = transform.get();
  transform->gameObject_ = raw;
  // The transform bypasses Attach and gets no Awake; marking it awoken keeps later activations
  // from waking it.
  transform->awoken_ = true;
  raw->components_.push_back(std::move(transform));
  raw->scene_->roots.push_back(raw->transform_);
  return raw;
}

void World::Attach(GameObject& go, std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = &go;
  go.components_.push_back(std::move(component));
  // The slot is recorded before any hook runs, so a component destroyed from its own Awake can
  // already be found by ForgetBehaviour.
  if (c->isBehaviour_) {
    c->behaviourIndex_ = behaviours_.size();
    behaviours_.push_back(c);
  }
  if (go.IsTemplate()) return;
  // While composing, the component is queued even if its object is inactive; EndComposition looks
  // at the active state again. Outside a composition, one on an inactive object waits for
  // OnActivated.
  if (Composing())
    pendingWake_.emplace_back(c);
  else if (go.ActiveInHierarchy())
    Wake(*c);
}

void World::Wake(Component& c) {
  if (!c.awoken_) {
    // Set before the call, so an Awake that toggles its own object cannot run a second time.
    c.awoken_ = true;
    Guarded("Awake", [&] { c.Awake(); });
  }
  // Checked after Awake, which may have disabled the component or turned its object off.
  if (c.enabled_ && c.gameObject_->ActiveInHierarchy()) CallEnable(c);
}

void World::CallEnable(Component& c) {
  GameObject* go = c.gameObject_;
  // enableCalled_ pairs the hooks: no second OnEnable comes without an OnDisable between them.
  if (c.enableCalled_ || c.destroying_ || !go->ActiveInHierarchy() || go->IsTemplate()) return;
  if (!c.awoken_) {
    // Awake comes first; it calls back here for OnEnable.
    if (Composing()) return;
    Wake(c);
    return;
  }
  c.enableCalled_ = true;
  Guarded("OnEnable", [&] { c.OnEnable(); });
}

void World::CallDisable(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  Guarded("OnDisable", [&] { c.OnDisable(); });
}

// A hook may add components while this runs, so the loop uses an index and reads the size again
// each turn.
void World::OnActivated(GameObject& go) {
  if (go.IsTemplate()) return;
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    if (c.awoken_)
      CallEnable(c);
    else if (Composing())
      pendingWake_.emplace_back(&c);
    else
      Wake(c);
    if (!go.ActiveInHierarchy()) return;  // a hook turned the object off again
  }
}

void World::OnDeactivated(GameObject& go) {
  routines_->StopAllOfObject(go.Key().Packed());
  for (size_t i = 0; i < go.components_.size(); ++i) CallDisable(*go.components_[i]);
}

void World::BeginComposition(bool intoTemplateStore) {
  compositions_.push_back(intoTemplateStore);
}

// Only closing the outermost composition wakes anything. With a template composed inside a scene
// the stack is [false, true]; the first call leaves [false] and returns, the second empties it and
// wakes the batch. A call with nothing open does nothing.
void World::EndComposition() {
  if (compositions_.empty()) return;
  compositions_.pop_back();
  if (!compositions_.empty()) return;
  // Wake in the order the composition added them. Waking may add more components: those wake at once.
  std::vector<Ref<Component>> batch;
  // Swapping first lets a hook open a composition of its own and fill pendingWake_ without
  // disturbing the loop. A component destroyed before its turn reads null through its Ref, and one
  // on an inactive object is left for OnActivated.
  batch.swap(pendingWake_);
  for (auto& ref : batch)
    if (Component* c = ref.Get();
        c && !c->GetGameObject()->IsTemplate() && c->GetGameObject()->ActiveInHierarchy())
      Wake(*c);
}

// The whole hierarchy moves, even when a child is passed, because only roots are listed in a
// scene.
void World::KeepAcrossLoads(GameObject* object) {
  if (!object || object->IsTemplate()) return;
  Transform* root = object->GetTransform()->Root();
  GameObject* rootObject = root->GetGameObject();
  if (rootObject->scene_ == keptScene_.get()) return;
  auto& roots = rootObject->scene_->roots;
  roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
  keptScene_->roots.push_back(root);
  rootObject->Walk(true, [&](const GameObject& o) {
    const_cast<GameObject&>(o).scene_ = keptScene_.get();
    return true;
  });
}

void World::Destroy(Object* target, float delaySeconds) {
  if (!target) return;
  // Negative delays count as 0. A call at time 10 with a delay of 0.5 is due at 10.5 and runs in
  // the first flush whose time has reached that.
  pendingDestroys_.push_back({Ref<Object>(target), Time::State().time + std::max(0.0f, delaySeconds)});
}

void World::DestroyImmediate(Object* target) {
  if (!target) return;
  // An Object that is neither a GameObject nor a Component is left alone.
  if (auto* go = dynamic_cast<GameObject*>(target))
    DestroyObjectNow(*go);
  else if (auto* c = dynamic_cast<Component*>(target))
    DestroyComponentNow(*c);
}

void World::DestroyComponentNow(Component& c) {
  // The flag stops a hook from destroying the same component again. A Transform goes only with its
  // whole object.
  if (c.destroying_ || dynamic_cast<Transform*>(&c)) return;
  c.destroying_ = true;
  GameObject& go = *c.gameObject_;
  routines_->StopAll({go.Key().Packed(), c.Key().Packed()});
  CallDisable(c);
  if (c.awoken_) Guarded("OnDestroy", [&] { c.OnDestroy(); });
  // Handles are cut after OnDestroy, so the hook can still use them. The erase below frees the
  // component, so nothing may touch it afterwards.
  c.InvalidateHandles();
  ForgetBehaviour(c);
  auto& list = go.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void World::DestroyObjectNow(GameObject& go) {
  if (go.destroying_) return;
  // Every hook of the subtree runs before anything is unlinked, so OnDestroy can still walk its parent.
  std::vector<GameObject*> subtree;
  go.Walk(true, [&](const GameObject& o) {
    subtree.push_back(const_cast<GameObject*>(&o));
    return true;
  });
  // The whole subtree is marked before the first hook, so a hook that destroys any object in it
  // returns at once.
  for (GameObject* o : subtree) o->destroying_ = true;
  for (GameObject* o : subtree) {
    routines_->StopAllOfObject(o->Key().Packed());
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      c.destroying_ = true;
      CallDisable(c);
    }
  }
  for (GameObject* o : subtree)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.awoken_ && c.isBehaviour_) Guarded("OnDestroy", [&] { c.OnDestroy(); });
    }
  RemoveFromScene(go);
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      c->InvalidateHandles();
      ForgetBehaviour(*c);
    }
    o->InvalidateHandles();
  }
  // Swap and pop: removing slot 1 of 5 moves the object from slot 4 into slot 1 and sets its
  // worldIndex_ to 1. The order of objects_ is therefore not the order of creation.
  for (GameObject* o : subtree) {
    size_t index = o->worldIndex_;
    std::swap(objects_[index], objects_.back());
    objects_[index]->worldIndex_ = index;
    objects_.pop_back();
  }
}

void World::RemoveFromScene(GameObject& go) {
  Transform* t = go.GetTransform();
  auto& list = t->SiblingList();
  list.erase(std::remove(list.begin(), list.end(), t), list.end());
  t->parent_ = nullptr;
}

void World::FlushDestroys(bool dueOnly) {
  double now = Time::State().time;
  // Destroying may queue more destroys (OnDestroy hooks); those wait for the next flush.
  std::vector<PendingDestroy> batch;
  // Entries that are not yet due go back into the emptied queue, which would break the loop if it
  // ran over that same vector.
  batch.swap(pendingDestroys_);
  for (auto& pending : batch) {
    if (dueOnly && pending.dueTime > now) {
      pendingDestroys_.push_back(pending);
      continue;
    }
    if (Object* target = pending.target.Get()) DestroyImmediate(target);
  }
}

void World::ForgetBehaviour(Component& c) {
  if (!c.isBehaviour_ || c.behaviourIndex_ >= behaviours_.size() || behaviours_[c.behaviourIndex_] != &c)
    return;
  // The slot is nulled, not erased, because a pass may be in the middle of the list and the other
  // indices must stay true.
  behaviours_[c.behaviourIndex_] = nullptr;
  behavioursDirty_ = true;
}

void World::CompactBehaviours() {
  if (!behavioursDirty_) return;
  behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
  for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->behaviourIndex_ = i;
  behavioursDirty_ = false;
}

void World::StartPass() {
  // The count is fixed up front, so behaviours added by a Start wait for the next frame's pass.
  // Disabled ones stay unstarted and are tried again each frame.
  size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = behaviours_[i];
    if (!c || c->started_ || !c->awoken_ || !c->IsActiveAndEnabled() || c->destroying_) continue;
    c->started_ = true;
    Guarded("Start", [&] { c->Start(); });
  }
}

// Requires started_: a component added during Update gets no LateUpdate in that frame, since its
// Start comes in the next one.
void World::FramePass(void (Component::*hook)()) {
  size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = behaviours_[i];
    if (!c || !c->started_ || c->destroying_ || !c->IsActiveAndEnabled()) continue;
    Guarded("frame update", [&] { (c->*hook)(); });
  }
}

void World::FixedSteps() {
  TimeState& t = Time::State();
  fixedAccumulator_ += t.deltaTime;
  // Bound the catch-up so a long stall cannot spiral.
  int steps = 0;
  // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over. The 1e-9 lets a
  // sum that rounding left just short of a step still count.
  while (fixedAccumulator_ + 1e-9 >= t.fixedDeltaTime && t.fixedDeltaTime > 0 && steps < 8) {
    fixedAccumulator_ -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    FramePass(&Component::FixedUpdate);
    routines_->TickFixed();
    t.inFixedStep = false;
    ++steps;
  }
  // After eight steps the rest is dropped: 1 second at 0.02 advances fixed time by 0.16 and
  // forgets the other 0.84.
  if (steps == 8) fixedAccumulator_ = 0;
}

void World::AddFrameEdgeStep(FrameEdge edge, void (*step)()) {
  FrameEdgeSteps(edge).push_back(step);
}

int World::AddPhaseHook(Phase phase, PhaseHook hook) {
  hooks_.push_back({nextHookId_, phase, std::move(hook)});
  return nextHookId_++;
}

void World::RemovePhaseHook(int id) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [&](const Hook& h) { return h.id == id; }),
               hooks_.end());
}

void World::RunHooks(Phase phase) {
  // The size is read each turn, so a hook added for the running phase still runs in this pass.
  for (size_t i = 0; i < hooks_.size(); ++i)
    if (hooks_[i].phase == phase) {
      auto run = hooks_[i].run;  // a hook may remove itself
      Guarded("engine system", run);
    }
}

// Time advances first so that every step sees the same clock, and Start precedes the fixed steps
// so a new component is ready for its first FixedUpdate.
void World::Step(double unscaledDelta) {
  inFrame_ = true;
  Time::State().Advance(unscaledDelta);
  RunFrameEdge(FrameEdge::Start);
  RunHooks(Phase::Input);
  StartPass();
  FixedSteps();
  FramePass(&Component::Update);
  routines_->Tick();
  RunHooks(Phase::AfterRoutines);
  FramePass(&Component::LateUpdate);
  RunHooks(Phase::Render);
  routines_->TickEndOfFrame();
  RunHooks(Phase::EndOfFrame);
  // An undelayed Destroy made in Update carries this frame's time and so is due here, after the
  // object has been rendered once more.
  FlushDestroys(true);
  SceneManager::EndOfFrame();
  CompactBehaviours();
  RunFrameEdge(FrameEdge::End);
  inFrame_ = false;
}

void World::ReplaceLoadedScene(const std::string& name, const std::function<void()>& compose) {
  // A copy, because destroying a root removes it from the live list.
  std::vector<Transform*> roots = loadedScene_->roots;
  for (Transform* root : roots)
    if (Ref<GameObject> go(root->GetGameObject()); go) DestroyObjectNow(*go);
  loadedScene_->roots.clear();
  loadedScene_->name = name;
  // The Scene object is reused and only its name and handle change, so pointers to it stay valid
  // while the handle tells one load from the next.
  loadedScene_->handle = nextSceneHandle_++;
  RunHooks(Phase::SceneGone);
  BeginComposition();
  Guarded("scene composition", compose);
  EndComposition();
  Time::State().sceneLoadTime = Time::State().time;
}

void World::SetPaused(bool paused) {
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (Component* c = behaviours_[i]; c && c->IsActiveAndEnabled())
      Guarded("OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void World::Quit() {
  if (quitting_) return;
  // Set before the hooks, so an OnApplicationQuit that calls Quit again returns at once.
  quitting_ = true;
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (Component* c = behaviours_[i]; c && c->IsActiveAndEnabled())
      Guarded("OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  RunHooks(Phase::Quit);
}

void Destroy(Object* target, float delaySeconds) {
  World::Current().Destroy(target, delaySeconds);
}
void DestroyImmediate(Object* target) {
  World::Current().DestroyImmediate(target);
}
void DontDestroyOnLoad(GameObject* object) {
  World::Current().KeepAcrossLoads(object);
}

GameObject* FindObjectByName(std::string_view name, bool includeInactive) {
  GameObject* found = nullptr;
  World::Current().WalkSceneObjects(includeInactive, [&](const GameObject& go) {
    if (go.Name() == name) found = const_cast<GameObject*>(&go);
    // Returning false ends the walk, so the first match in hierarchy order wins, with the loaded
    // scene before the kept one.
    return found == nullptr;
  });
  return found;
}

}  // namespace engine
