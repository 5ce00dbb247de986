#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

// Generational slot key: the slot index plus the generation the slot had when the object took it.
// A key whose generation no longer matches reads as absent, so keys never dangle.
struct ObjectKey {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never issued: a default key is null
  bool operator==(const ObjectKey&) const = default;
  explicit operator bool() const { return generation != 0; }
  uint64_t Packed() const { return (uint64_t{index} << 32) | generation; }
};

// The slot table behind every handle. Objects enter it when built and leave it when destroyed. Workers
// build objects too (a catalogue parsed off the frame), so entering and leaving take a lock; the slots
// sit in chunks that never move, so a frame resolving a handle takes none.
class ObjectTable {
 public:
  static ObjectKey Register(Object* object);
  static void Unregister(ObjectKey key);
  static Object* Resolve(ObjectKey key);
  static size_t LiveCount();
};

// Base of everything a handle can point at: scene objects, components and assets.
class Object {
 public:
  Object();
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int GetInstanceID() const { return instanceId_; }
  ObjectKey Key() const { return key_; }
  // "name (Kind)", the form logs use.
  virtual std::string ToString() const;

  // Drops the handle slot at once: every handle reads null from here on, the memory stays until deleted.
  void InvalidateHandles();

 private:
  std::string name_;
  int instanceId_;
  ObjectKey key_;
};

// Weak handle: reads as null once its target is destroyed. Use it for every stored reference.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : key_(target ? static_cast<const Object*>(target)->Key() : ObjectKey{}) {}
  Ref(const T* target) : Ref(const_cast<T*>(target)) {}
  template <class U>
    requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
  Ref(const Ref<U>& other) : key_(other.Key()) {}

  // T may be incomplete where a Ref member is declared (a type that refers to itself), so the check
  // sits here.
  T* Get() const {
    static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs T derived from Object");
    return static_cast<T*>(ObjectTable::Resolve(key_));
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  ObjectKey Key() const { return key_; }
  void Reset() { key_ = {}; }

  // Handles compare by identity; two dead handles of different targets stay unequal.
  friend bool operator==(const Ref& a, const Ref& b) { return a.key_ == b.key_; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

  // Builds a handle from a raw key after checking the target's type.
  static Ref FromKey(ObjectKey key) {
    Ref r;
    if (dynamic_cast<T*>(ObjectTable::Resolve(key))) r.key_ = key;
    return r;
  }

 private:
  ObjectKey key_;
};

// A handle to a base converted to a derived type; null when the target is of another type.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
  return Ref<To>::FromKey(from.Key());
}

}  // namespace engine
