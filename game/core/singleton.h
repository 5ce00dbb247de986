#pragma once

#include <mutex>
#include <string>

#include "engine/core/component_type.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace tapline {

// Base of the managers that exist once and outlive scene changes: `T::Instance()` returns the live
// manager, adopting the one placed in the open scenes or creating an object "(singleton) T" for it, and
// never returns null. The newest manager to wake becomes the instance (an older one is left alone); a
// manager that replaces Awake without calling this one is recorded only by Instance(). Nothing is torn
// down when a manager is destroyed or the application quits: the next Instance() finds or makes another.
template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance();

  void Awake() override { instance_ = static_cast<T*>(this); }

 protected:
  // Runs once on a manager that Instance() has just created, before it is kept across scene changes.
  virtual void OnInstanceCreated() {}

 private:
  static std::recursive_mutex& InstanceLock() {
    static std::recursive_mutex lock;
    return lock;
  }

  inline static engine::Ref<T> instance_;
};

template <class T>
T* Singleton<T>::Instance() {
  // Reentrant: the new manager's Awake and OnInstanceCreated run while it is held and may read Instance().
  std::lock_guard<std::recursive_mutex> hold(InstanceLock());
  if (T* live = instance_.Get()) return live;

  instance_ = engine::FindObjectOfType<T>();
  if (engine::FindObjectsOfType<T>().size() > 1) {
    engine::Log::Error(
        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
        "the scene might fix it.");
    return instance_.Get();
  }

  const std::string& typeName = engine::ComponentType::Of<T>().name;
  if (!instance_) {
    engine::GameObject* holder = engine::GameObject::Create();
    T* created = holder->AddComponent<T>();
    instance_ = created;
    holder->SetName("(singleton) " + typeName);
    static_cast<Singleton&>(*created).OnInstanceCreated();
    engine::DontDestroyOnLoad(holder);
    engine::Log::Info("[Singleton] An instance of " + typeName + " is needed in the scene, so '" +
                      holder->ToString() + "' was created with DontDestroyOnLoad.");
  } else {
    engine::Log::Info("[Singleton] Using instance already created: " + instance_->ObjectName());
    engine::DontDestroyOnLoad(instance_->GetGameObject());
  }
  return instance_.Get();
}

}  // namespace tapline
