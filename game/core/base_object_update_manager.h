#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tapline {

// A scene manager of registered objects of one kind, in registration order, for the trigger managers that
// walk them every frame or on an event. Each subclass defines its per-frame work.
template <class T>
class BaseObjectUpdateManager : public engine::Component {
 public:
  // Appends unless already registered.
  virtual void AddObject(T* object) {
    if (!object || Contains(object)) return;
    objects.push_back(engine::Ref<T>(object));
  }
  // Removes the first entry for the object, if any.
  virtual void RemoveObject(T* object) {
    auto found = std::find_if(objects.begin(), objects.end(),
                              [object](const engine::Ref<T>& entry) { return entry.Get() == object; });
    if (found != objects.end()) objects.erase(found);
  }
  void Update() override = 0;

  const std::vector<engine::Ref<T>>& Objects() const { return objects; }

 protected:
  // Visits the objects registered when the walk began, by position, skipping destroyed ones. Objects
  // registered during the walk wait for the next one; one that removes objects shortens the walk instead
  // of reading past the list.
  template <class F>
  void ForEachRegistered(F&& visit) {
    const size_t count = objects.size();
    for (size_t i = 0; i < std::min(count, objects.size()); ++i) {
      // Copied: a visit may change the list under us.
      const engine::Ref<T> entry = objects[i];
      if (T* object = entry.Get()) visit(*object);
    }
  }

  bool Contains(const T* object) const {
    return std::any_of(objects.begin(), objects.end(),
                       [object](const engine::Ref<T>& entry) { return entry.Get() == object; });
  }

  std::vector<engine::Ref<T>> objects;
};

}  // namespace tapline
