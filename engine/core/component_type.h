#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;

// Maps the keys of source objects and components to the keys of their copies during Instantiate.
class KeyRemap {
 public:
  void Add(ObjectKey from, ObjectKey to) { map_[Pack(from)] = to; }
  // The copy's key when `key` points into the copied hierarchy; otherwise `key` itself.
  ObjectKey Map(ObjectKey key) const {
    auto it = map_.find(Pack(key));
    return it == map_.end() ? key : it->second;
  }

 private:
  static uint64_t Pack(ObjectKey k) { return k.Packed(); }
  std::unordered_map<uint64_t, ObjectKey> map_;
};

// One serialisable field of a component type. The slots other than `name` are filled by the
// registration helpers for the field's C++ type; a slot that does not apply stays empty.
struct FieldInfo {
  std::string name;
  std::function<void(Component&, const KeyRemap&)> remap;  // handles, lists of handles
  std::function<void(Component& to, const Component& from)> copy;
};

// What the engine knows of a component type: its name (used by data and bundles), how to make one,
// how to copy one, and its fields.
class ComponentType {
 public:
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  std::vector<FieldInfo> fields;

  const FieldInfo* FindField(std::string_view field) const;

  // The descriptor of T, made on first use. A type describes its fields in a static
  // `Describe(TypeBuilder<T>&)`; types without one copy through their copy constructor only.
  template <class T>
  static ComponentType& Of();
  // Types created from data must be known by name: call Of<T>() for each at start-up.
  static const ComponentType* Find(std::string_view name);
  // The descriptor of a live component's dynamic type; null when the type never went through Of<T>().
  static const ComponentType* OfInstance(const Component& component);

 private:
  static std::unordered_map<std::string, ComponentType*>& ByName();
  static std::unordered_map<std::type_index, std::unique_ptr<ComponentType>>& ByType();
  static ComponentType& Make(std::type_index type, const std::string& name);
};

template <class T>
class TypeBuilder;

template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {};
template <class T>
struct IsRefList : std::false_type {};
template <class U>
struct IsRefList<std::vector<Ref<U>>> : std::true_type {};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  // Registers a data member. Handles and lists of handles are remapped into copies by Instantiate.
  template <class V>
  TypeBuilder& Field(std::string name, V T::*member) {
    FieldInfo info;
    info.name = std::move(name);
    info.copy = [member](Component& to, const Component& from) {
      static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
    };
    if constexpr (IsRef<V>::value) {
      info.remap = [member](Component& c, const KeyRemap& map) {
        V& ref = static_cast<T&>(c).*member;
        ref = V::FromKey(map.Map(ref.Key()));
      };
    } else if constexpr (IsRefList<V>::value) {
      info.remap = [member](Component& c, const KeyRemap& map) {
        for (auto& ref : static_cast<T&>(c).*member)
          ref = std::decay_t<decltype(ref)>::FromKey(map.Map(ref.Key()));
      };
    }
    type_.fields.push_back(std::move(info));
    return *this;
  }

  ComponentType& Type() { return type_; }

 private:
  ComponentType& type_;
};

std::string ShortTypeName(const std::type_info& type);

template <class T>
ComponentType& ComponentType::Of() {
  static ComponentType& type = []() -> ComponentType& {
    ComponentType& t = Make(std::type_index(typeid(T)), ShortTypeName(typeid(T)));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      t.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
      t.clone = [](const Component& c) {
        return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
      };
    }
    TypeBuilder<T> builder(t);
    if constexpr (requires { T::Describe(builder); }) T::Describe(builder);
    return t;
  }();
  return type;
}

}  // namespace engine
