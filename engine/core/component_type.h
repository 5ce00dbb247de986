#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/argument.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"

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

// One registered field of a component type. A slot that does not apply stays empty: `type` is null for
// a C++ type without a JSON form (the field is still copied), `remap` is empty when the value cannot
// hold handles.
struct FieldInfo {
  std::string name;
  const ValueType* type = nullptr;
  std::function<void*(Component&)> address;
  std::function<void(Component&, const KeyRemap&)> remap;  // handles anywhere inside the value
  std::function<void(Component& to, const Component& from)> copy;
};

// A member function that data may call by name (persistent calls, event listeners, SendMessage).
struct OperationInfo {
  std::string name;
  ArgumentKind argument = ArgumentKind::None;
  std::function<void(Component&, const Argument&)> invoke;
};

template <class T>
class TypeBuilder;

// What the engine knows of a component type: its name (used by data and bundles), how to make one,
// how to copy one, its fields and its operations.
class ComponentType {
 public:
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::function<std::unique_ptr<Component>(const Component&)> clone;

  // The fields and operations are described on the first look at either, not at registration: most
  // registered types are never read from data nor copied in a run. Whichever thread looks first
  // describes them, once; the others wait for it.
  const std::vector<FieldInfo>& Fields() const;
  const std::vector<OperationInfo>& Operations() const;
  // Whether anything has looked at the fields or operations yet.
  bool Described() const { return described_.load(std::memory_order_acquire); }

  const FieldInfo* FindField(std::string_view field) const;
  // The overload of `operation` taking an argument of `kind`; null when there is none.
  const OperationInfo* FindOperation(std::string_view operation, ArgumentKind kind) const;
  bool HasOperation(std::string_view operation) const;

  // The descriptor of T, made on first use. A type describes its fields and operations in a static
  // `Describe(TypeBuilder<T>&)` (a type without one inherits its nearest described base's), run on the
  // first look at them; types without any copy through their copy constructor only.
  template <class T>
  static ComponentType& Of();
  // Types created from data must be known by name: call Of<T>() for each at start-up.
  static const ComponentType* Find(std::string_view name);
  // The descriptor of a live component's dynamic type; null when the type never went through Of<T>().
  static const ComponentType* OfInstance(const Component& component);

 private:
  template <class T>
  friend class TypeBuilder;
  using DescribeFunction = void (*)(ComponentType&);

  template <class T>
  static void DescribeType(ComponentType& type);
  void EnsureDescribed() const;

  static std::unordered_map<std::string, ComponentType*>& ByName();
  static std::unordered_map<std::type_index, std::unique_ptr<ComponentType>>& ByType();
  static ComponentType& Make(std::type_index type, const std::string& name, DescribeFunction describe);

  DescribeFunction describe_ = nullptr;
  mutable std::once_flag describeOnce_;
  mutable std::atomic<bool> described_{false};
  std::vector<FieldInfo> fields_;
  std::vector<OperationInfo> operations_;
};

namespace detail {

template <class>
inline constexpr bool kUnsupportedParameter = false;

template <class P>
constexpr ArgumentKind ParameterKind() {
  using D = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<D, int>) {
    return ArgumentKind::Int;
  } else if constexpr (std::is_same_v<D, float>) {
    return ArgumentKind::Float;
  } else if constexpr (std::is_same_v<D, bool>) {
    return ArgumentKind::Bool;
  } else if constexpr (std::is_same_v<D, std::string>) {
    return ArgumentKind::String;
  } else if constexpr (IsRef<D>::value) {
    return ArgumentKind::ObjectRef;
  } else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_pointer_t<D>>) {
    return ArgumentKind::ObjectRef;
  } else {
    static_assert(kUnsupportedParameter<P>,
                  "operations take int, float, bool, std::string, or an object (pointer or Ref)");
  }
}

template <class X>
bool IsA(const Object* object) {
  return dynamic_cast<const X*>(object) != nullptr;
}

// The argument as the parameter's C++ type.
template <class P>
decltype(auto) ParameterFrom(const Argument& argument) {
  using D = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<D, int>) {
    return argument.AsInt();
  } else if constexpr (std::is_same_v<D, float>) {
    return argument.AsFloat();
  } else if constexpr (std::is_same_v<D, bool>) {
    return argument.AsBool();
  } else if constexpr (std::is_same_v<D, std::string>) {
    return argument.AsString();
  } else if constexpr (IsRef<D>::value) {
    using X = typename IsRef<D>::Target;
    return D(dynamic_cast<X*>(FitReference(argument.AsObject().Get(), &IsA<X>)));
  } else {
    using X = std::remove_pointer_t<D>;
    return dynamic_cast<X*>(FitReference(argument.AsObject().Get(), &IsA<std::remove_cv_t<X>>));
  }
}

}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  // Registers a data member (of T or a base): copied by Instantiate (handles inside it remapped into the
  // copy) and, for the kinds ValueTypeOf supports, read from and written to JSON.
  template <class V, class C>
  TypeBuilder& Field(std::string name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo info;
    info.name = std::move(name);
    info.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
    info.copy = [member](Component& to, const Component& from) {
      static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
    };
    if constexpr (DataValue<V>) {
      info.type = ValueTypeOf<V>();
      if (MayHoldRefs(*info.type)) {
        info.remap = [member, type = info.type](Component& c, const KeyRemap& map) {
          MapRefs(&(static_cast<T&>(c).*member), *type, [&map](ObjectKey key) { return map.Map(key); });
        };
      }
    }
    type_.fields_.push_back(std::move(info));
    return *this;
  }

  // Registers a member function (of T or a base) callable by name with no argument or one int, float,
  // bool, std::string or object (GameObject*, a component pointer, or a Ref). Overloads of one name are
  // told apart by the argument's kind; name the parameter type to pick one:
  //   t.Operation<int>("AddGameScore", &T::AddGameScore).Operation<float>("AddGameScore", &T::AddGameScore)
  // A second registration of the same name and kind replaces the first.
  template <class... A, class C, class R>
  TypeBuilder& Operation(std::string name, R (C::*method)(A...)) {
    static_assert(std::is_base_of_v<C, T>);
    return AddOperation<A...>(std::move(name), [method](T& self, A... args) { (self.*method)(args...); });
  }
  template <class... A, class C, class R>
  TypeBuilder& Operation(std::string name, R (C::*method)(A...) const) {
    static_assert(std::is_base_of_v<C, T>);
    return AddOperation<A...>(std::move(name), [method](T& self, A... args) { (self.*method)(args...); });
  }

  // Adds the fields and operations a base class describes.
  template <class B>
  TypeBuilder& Inherit() {
    static_assert(std::is_base_of_v<B, T> && std::is_base_of_v<Component, B> && !std::is_same_v<B, T>);
    TypeBuilder<B> base(type_);
    DescribeInto(base);
    return *this;
  }

  ComponentType& Type() { return type_; }

 private:
  template <class... A, class F>
  TypeBuilder& AddOperation(std::string name, F call) {
    static_assert(sizeof...(A) <= 1, "operations take at most one argument");
    OperationInfo info;
    info.name = std::move(name);
    if constexpr (sizeof...(A) == 0) {
      info.invoke = [call](Component& c, const Argument&) { call(static_cast<T&>(c)); };
    } else {
      info.argument = detail::ParameterKind<A...>();
      info.invoke = [call](Component& c, const Argument& argument) {
        call(static_cast<T&>(c), detail::ParameterFrom<A...>(argument));
      };
    }
    std::erase_if(type_.operations_,
                  [&](const OperationInfo& o) { return o.name == info.name && o.argument == info.argument; });
    type_.operations_.push_back(std::move(info));
    return *this;
  }

  ComponentType& type_;
};

template <class T>
void ComponentType::DescribeType(ComponentType& type) {
  TypeBuilder<T> builder(type);
  DescribeInto(builder);
}

template <class T>
ComponentType& ComponentType::Of() {
  static ComponentType& type = []() -> ComponentType& {
    ComponentType& t = Make(std::type_index(typeid(T)), ShortTypeName(typeid(T)), &DescribeType<T>);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      t.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
      t.clone = [](const Component& c) {
        return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
      };
    }
    return t;
  }();
  return type;
}

}  // namespace engine
