#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class World;

// Base of every behaviour attached to a GameObject. The engine calls the hooks in this order:
// Awake (once, when the object is first active), OnEnable (each time it becomes enabled and active),
// Start (once, in the start pass of the frame after it was created or first enabled), FixedUpdate per
// fixed step, Update and LateUpdate each frame, OnDisable, and OnDestroy (once, when destroyed).
// A subclass extends a hook by calling the base one first, or replaces it by not calling it.
class Component : public Object {
 public:
  Component() = default;
  // Copies are detached: Instantiate attaches them to the copied object.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  ~Component() override = default;

  GameObject* GetGameObject() const { return gameObject_; }
  Transform* GetTransform() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object is active in the hierarchy.
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return started_; }

  const std::string& Tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;

  // The object's name: components share it.
  const std::string& ObjectName() const;
  std::string ToString() const override;

  // Hosts a routine on this component: its first step runs inside the call. It ends with the object's
  // deactivation or destruction (not when only this component is disabled). An inactive object
  // cannot start routines: the call is logged and returns a null handle.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class World;
  friend class Transform;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroying_ = false;
  bool isBehaviour_ = true;    // takes part in the frame passes (the Transform does not)
  size_t behaviourIndex_ = 0;  // slot in the World's frame-pass list
};

}  // namespace engine
