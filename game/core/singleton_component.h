#pragma once

#include "engine/core/component_type.h"
#include "engine/core/world.h"

namespace tapline {

// The lighter manager base: `T::Instance()` adopts the manager placed in the open scenes or creates an
// object named after the type, keeps it across scene changes, and takes no lock and writes no log. A second
// copy removes its own component when it wakes (its object stays).
template <class T>
class SingletonComponent : public engine::Component {
 public:
  static T* Instance();

  void Awake() override { AwakeAsInstance(); }

 protected:
  // The base wake-up step. False when this copy was a duplicate and has removed itself: an override stops
  // there, since everything it would set up belongs to a component that is going away.
  bool AwakeAsInstance();

 private:
  inline static engine::Ref<T> instance_;
};

template <class T>
T* SingletonComponent<T>::Instance() {
  if (T* live = instance_.Get()) return live;
  instance_ = engine::FindObjectOfType<T>();
  if (!instance_) {
    engine::GameObject* holder = engine::GameObject::Create(engine::ComponentType::Of<T>().name);
    instance_ = holder->AddComponent<T>();
  }
  engine::DontDestroyOnLoad(instance_->GetGameObject());
  return instance_.Get();
}

template <class T>
bool SingletonComponent<T>::AwakeAsInstance() {
  if (Instance() == this) return true;
  engine::Destroy(this);
  return false;
}

}  // namespace tapline
