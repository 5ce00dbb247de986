#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/data_asset.h"
#include "engine/core/enum_names.h"
#include "engine/core/event_list.h"
#include "engine/core/object.h"
#include "engine/core/persistent_call.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

// The field registry's description of C++ value types at run time. Component fields (TypeBuilder) and
// plain records (RecordBuilder) register members through it; one JSON reader and writer, Instantiate's
// remapping of handles and the document builder all work from these descriptions, so a field kind is
// supported everywhere once it is supported here.

namespace engine {

class GameObject;

// "tapline::GameController" -> "GameController": data names types without their namespace.
std::string ShortTypeName(const std::type_info& type);

enum class ValueKind {
  Int,
  Int64,
  Float,
  Double,
  Bool,
  String,
  Enum,
  Vector2,
  Vector3,
  Color,
  List,
  Ref,
  Record,
  Shared,    // std::shared_ptr<V>: the data holds the value inline, copies of the owner share it
  Call,      // PersistentCall
  Event,     // EventList<...>
  Optional,  // std::optional<V>: absent in the data leaves it empty, so absent and present stay apart
};

struct RecordType;

// Where a Ref field's {"asset": path} is looked for.
enum class RefAsset { Any, Template, DataAsset, Resource };

// One C++ type as the registry sees it. Only the slots of its kind are set.
struct ValueType {
  ValueKind kind;
  std::string name;  // for messages: "float", "list of Ref<GameObject>", a record's type name

  // Enum: the value widened, and the name table (empty when the enum has none).
  int64_t (*getInteger)(const void*) = nullptr;
  void (*setInteger)(void*, int64_t) = nullptr;
  const std::vector<EnumEntry>* enumNames = nullptr;

  // List: std::vector of `element`.
  const ValueType* element = nullptr;
  size_t (*size)(const void*) = nullptr;
  void (*resize)(void*, size_t) = nullptr;
  void* (*at)(void*, size_t) = nullptr;

  // Ref<U>: the key, whether an object is a U, and where a path names a U (U itself for resources).
  ObjectKey (*getKey)(const void*) = nullptr;
  void (*setKey)(void*, ObjectKey) = nullptr;  // a target of another type reads as null
  bool (*accepts)(const Object*) = nullptr;
  RefAsset refAsset = RefAsset::Any;
  const std::type_info* refType = nullptr;

  // Shared: the value behind the handle (null when empty), and a fresh value given to the handle, so
  // reading never writes through a handle another owner shares. The value's type is `element`.
  const void* (*shared)(const void*) = nullptr;
  void* (*share)(void*) = nullptr;

  // Optional: the contained value (null when empty), a default one put in and returned, and emptying.
  // The value's type is `element`.
  const void* (*contained)(const void*) = nullptr;
  void* (*emplace)(void*) = nullptr;
  void (*reset)(void*) = nullptr;

  // Record: looked up on use, so a record may hold lists of itself.
  const RecordType& (*record)() = nullptr;

  // Event: the persistent listeners of an EventList.
  std::vector<PersistentListener>& (*listeners)(void*) = nullptr;
};

// A member of a plain record. `address` maps a pointer to the record to a pointer to the member.
struct RecordField {
  std::string name;
  const ValueType* type;
  std::function<void*(void*)> address;
};

struct RecordType {
  std::string name;
  std::vector<RecordField> fields;
};

// Whether a value of this type can hold handles (so copies must remap it). Records count as able to.
bool MayHoldRefs(const ValueType& type);
// Replaces every handle inside the value by `map(key)`: Refs, lists, records, calls, event listeners and
// object arguments. Writes only the handles whose key changes.
void MapRefs(void* value, const ValueType& type, const std::function<ObjectKey(ObjectKey)>& map);

// `object` seen as a handle of a type that `accepts`: the object itself; else, for a GameObject, its
// first component that fits; else, for a component, its GameObject when that fits. Null when none does.
// Data may name an object where a component is wanted and the other way round.
Object* FitReference(Object* object, bool (*accepts)(const Object*));

template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {
  using Target = U;
};
template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class E>
struct IsShared<std::shared_ptr<E>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};
template <class T>
struct IsEventList : std::false_type {};
template <class... A>
struct IsEventList<EventList<A...>> : std::true_type {};

template <class T>
class RecordBuilder;
template <class T>
struct RecordFields;

namespace detail {

// Describe's parameter type, for finding the class a Describe belongs to.
template <class F>
struct DescribeParameter {};
template <class P>
struct DescribeParameter<void (*)(P&)> {
  using type = P;
};
template <template <class> class Builder, class P>
struct BuilderTarget {};
template <template <class> class Builder, class B>
struct BuilderTarget<Builder, Builder<B>> {
  using type = B;
};

// The class whose `static void Describe(Builder<Class>&)` T declares or inherits; void when none.
template <template <class> class Builder, class T>
auto DescribedClass() {
  if constexpr (requires { typename DescribeParameter<decltype(&T::Describe)>::type; }) {
    using Param = typename DescribeParameter<decltype(&T::Describe)>::type;
    if constexpr (requires { typename BuilderTarget<Builder, Param>::type; }) {
      using Class = typename BuilderTarget<Builder, Param>::type;
      if constexpr (std::is_base_of_v<Class, T>)
        return std::type_identity<Class>{};
      else
        return std::type_identity<void>{};
    } else {
      return std::type_identity<void>{};
    }
  } else {
    return std::type_identity<void>{};
  }
}

}  // namespace detail

template <template <class> class Builder, class T>
using DescribedClassOf = typename decltype(detail::DescribedClass<Builder, T>())::type;

// Runs T's Describe on the builder. A class without its own Describe inherits the fields of the
// nearest base that has one, rather than silently having none.
template <template <class> class Builder, class T>
void DescribeInto(Builder<T>& builder) {
  using Class = DescribedClassOf<Builder, T>;
  if constexpr (std::is_same_v<Class, T>)
    T::Describe(builder);
  else if constexpr (!std::is_void_v<Class>)
    builder.template Inherit<Class>();
}

// A plain record: a default-constructible struct with `static void Describe(RecordBuilder<T>&)`.
template <class T>
concept DescribedRecord = std::is_class_v<T> && std::is_default_constructible_v<T> &&
                          !std::is_void_v<DescribedClassOf<RecordBuilder, T>>;

template <class V>
constexpr bool IsDataValue() {
  if constexpr (std::is_same_v<V, int> || std::is_same_v<V, int64_t> || std::is_same_v<V, float> ||
                std::is_same_v<V, double> || std::is_same_v<V, bool> || std::is_same_v<V, std::string> ||
                std::is_enum_v<V> || std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3> ||
                std::is_same_v<V, Color> || std::is_same_v<V, PersistentCall> || IsRef<V>::value ||
                IsEventList<V>::value) {
    return true;
  } else if constexpr (IsVector<V>::value) {
    // std::vector<bool> has no addressable elements.
    return !std::is_same_v<typename V::value_type, bool> && IsDataValue<typename V::value_type>();
  } else if constexpr (IsShared<V>::value) {
    return std::is_default_constructible_v<typename V::element_type> &&
           IsDataValue<typename V::element_type>();
  } else if constexpr (IsOptional<V>::value) {
    return std::is_default_constructible_v<typename V::value_type> && IsDataValue<typename V::value_type>();
  } else {
    return DescribedRecord<V>;
  }
}

template <class V>
concept DataValue = IsDataValue<V>();

template <class V>
const ValueType* ValueTypeOf();

namespace detail {

// How a Ref<U> field's {"asset": path} names its target (the data reader loads it): objects and
// components from templates, data assets through the data asset registry, a Ref<Object> from either, other
// asset kinds through Resources.
template <class U>
constexpr RefAsset RefAssetOf() {
  if constexpr (std::is_same_v<U, Object>) {
    return RefAsset::Any;
  } else if constexpr (std::is_same_v<U, GameObject>) {
    return RefAsset::Template;
  } else if constexpr (std::is_base_of_v<DataAsset, U>) {
    return RefAsset::DataAsset;
  } else if constexpr (std::is_base_of_v<Component, U>) {
    return RefAsset::Template;
  } else {
    return RefAsset::Resource;
  }
}

template <class V>
ValueType MakeValueType() {
  if constexpr (std::is_same_v<V, int>) {
    return {ValueKind::Int, "int"};
  } else if constexpr (std::is_same_v<V, int64_t>) {
    return {ValueKind::Int64, "int64"};
  } else if constexpr (std::is_same_v<V, float>) {
    return {ValueKind::Float, "float"};
  } else if constexpr (std::is_same_v<V, double>) {
    return {ValueKind::Double, "double"};
  } else if constexpr (std::is_same_v<V, bool>) {
    return {ValueKind::Bool, "bool"};
  } else if constexpr (std::is_same_v<V, std::string>) {
    return {ValueKind::String, "string"};
  } else if constexpr (std::is_same_v<V, Vector2>) {
    return {ValueKind::Vector2, "Vector2"};
  } else if constexpr (std::is_same_v<V, Vector3>) {
    return {ValueKind::Vector3, "Vector3"};
  } else if constexpr (std::is_same_v<V, Color>) {
    return {ValueKind::Color, "Color"};
  } else if constexpr (std::is_same_v<V, PersistentCall>) {
    return {ValueKind::Call, "PersistentCall"};
  } else if constexpr (std::is_enum_v<V>) {
    ValueType t{ValueKind::Enum, ShortTypeName(typeid(V))};
    t.getInteger = [](const void* v) { return static_cast<int64_t>(*static_cast<const V*>(v)); };
    t.setInteger = [](void* v, int64_t x) { *static_cast<V*>(v) = static_cast<V>(x); };
    t.enumNames = &EnumTableOf<V>();
    return t;
  } else if constexpr (IsVector<V>::value) {
    const ValueType* element = ValueTypeOf<typename V::value_type>();
    ValueType t{ValueKind::List, "list of " + element->name};
    t.element = element;
    t.size = [](const void* v) { return static_cast<const V*>(v)->size(); };
    t.resize = [](void* v, size_t n) { static_cast<V*>(v)->resize(n); };
    t.at = [](void* v, size_t i) -> void* { return &(*static_cast<V*>(v))[i]; };
    return t;
  } else if constexpr (IsRef<V>::value) {
    using U = typename IsRef<V>::Target;
    ValueType t{ValueKind::Ref, "Ref<" + ShortTypeName(typeid(U)) + ">"};
    t.getKey = [](const void* v) { return static_cast<const V*>(v)->Key(); };
    t.setKey = [](void* v, ObjectKey key) { *static_cast<V*>(v) = V::FromKey(key); };
    t.accepts = [](const Object* o) { return dynamic_cast<const U*>(o) != nullptr; };
    t.refAsset = RefAssetOf<U>();
    t.refType = &typeid(U);
    return t;
  } else if constexpr (IsShared<V>::value) {
    using E = typename V::element_type;
    const ValueType* element = ValueTypeOf<E>();
    ValueType t{ValueKind::Shared, "shared " + element->name};
    t.element = element;
    t.shared = [](const void* v) -> const void* { return static_cast<const V*>(v)->get(); };
    t.share = [](void* v) -> void* {
      auto& handle = *static_cast<V*>(v);
      handle = std::make_shared<E>();
      return handle.get();
    };
    return t;
  } else if constexpr (IsOptional<V>::value) {
    using E = typename V::value_type;
    const ValueType* element = ValueTypeOf<E>();
    ValueType t{ValueKind::Optional, "optional " + element->name};
    t.element = element;
    t.contained = [](const void* v) -> const void* {
      const auto& optional = *static_cast<const V*>(v);
      return optional ? &*optional : nullptr;
    };
    t.emplace = [](void* v) -> void* { return &static_cast<V*>(v)->emplace(); };
    t.reset = [](void* v) { static_cast<V*>(v)->reset(); };
    return t;
  } else if constexpr (IsEventList<V>::value) {
    ValueType t{ValueKind::Event, "event list"};
    t.listeners = [](void* v) -> std::vector<PersistentListener>& {
      return static_cast<V*>(v)->PersistentListeners();
    };
    return t;
  } else {
    ValueType t{ValueKind::Record, ShortTypeName(typeid(V))};
    t.record = []() -> const RecordType& { return RecordFields<V>::Get(); };
    return t;
  }
}

}  // namespace detail

// The description of V: supported kinds are int, int64_t, float, double, bool, std::string, enums,
// Vector2, Vector3, Color, Ref<U>, PersistentCall, EventList<...>, records, std::vectors,
// std::shared_ptrs and std::optionals of them.
template <class V>
const ValueType* ValueTypeOf() {
  static_assert(DataValue<V>, "the field registry has no JSON form for this type");
  static const ValueType type = detail::MakeValueType<V>();
  return &type;
}

// Describes a plain record's members for JSON: `r.Field("songName", &SongEntry::songName)`.
template <class T>
class RecordBuilder {
 public:
  // `toSelf` turns a pointer to the record being described into a pointer to its T part (set by Inherit).
  explicit RecordBuilder(RecordType& type, std::function<void*(void*)> toSelf = {})
      : type_(type), toSelf_(std::move(toSelf)) {}

  // A member of T or of a base.
  template <class V, class C>
  RecordBuilder& Field(std::string name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    type_.fields.push_back(
        {std::move(name), ValueTypeOf<V>(), [member, toSelf = toSelf_](void* owner) -> void* {
           T* self = static_cast<T*>(toSelf ? toSelf(owner) : owner);
           return &(self->*member);
         }});
    return *this;
  }

  // Adds the fields a base class describes.
  template <class B>
  RecordBuilder& Inherit() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
    RecordBuilder<B> base(type_, [toSelf = toSelf_](void* owner) -> void* {
      return static_cast<B*>(static_cast<T*>(toSelf ? toSelf(owner) : owner));
    });
    DescribeInto(base);
    return *this;
  }

 private:
  RecordType& type_;
  std::function<void*(void*)> toSelf_;
};

// The field description of a record type, made on first use.
template <class T>
struct RecordFields {
  static const RecordType& Get() {
    static const RecordType type = [] {
      RecordType t;
      t.name = ShortTypeName(typeid(T));
      RecordBuilder<T> builder(t);
      DescribeInto(builder);
      return t;
    }();
    return type;
  }
};

}  // namespace engine
