#pragma once

#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/enum_names.h"
#include "engine/core/object.h"

namespace engine {

// What a call from data passes to its operation: nothing, or one value of these kinds. The order
// matches Argument's storage.
enum class ArgumentKind { None, Int, Float, String, Bool, ObjectRef };

// At most one argument of a call by name. Number literals pick Int or Float by their C++ type, so
// `Argument(2)` and `Argument(2.0f)` reach different overloads.
class Argument {
 public:
  Argument() = default;
  Argument(int value) : value_(value) {}
  Argument(float value) : value_(value) {}
  Argument(double value) : value_(static_cast<float>(value)) {}
  Argument(bool value) : value_(value) {}
  Argument(std::string value) : value_(std::move(value)) {}
  Argument(const char* value) : value_(std::string(value)) {}
  Argument(std::nullptr_t) : value_(Ref<Object>()) {}
  // Pointers would otherwise convert to bool.
  template <class T>
    requires std::is_base_of_v<Object, T>
  Argument(T* object) : value_(Ref<Object>(object)) {}
  template <class T>
  Argument(const Ref<T>& object) : value_(Ref<Object>::FromKey(object.Key())) {}

  ArgumentKind Kind() const { return static_cast<ArgumentKind>(value_.index()); }

  // The value when the argument is of that kind, else the kind's zero.
  int AsInt() const { return Read<int>(0); }
  float AsFloat() const { return Read<float>(0.0f); }
  bool AsBool() const { return Read<bool>(false); }
  const std::string& AsString() const;
  Ref<Object> AsObject() const { return Read<Ref<Object>>({}); }

  bool operator==(const Argument&) const = default;

 private:
  template <class V>
  V Read(V zero) const {
    const V* value = std::get_if<V>(&value_);
    return value ? *value : zero;
  }

  std::variant<std::monostate, int, float, std::string, bool, Ref<Object>> value_;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::ArgumentKind> {
  static constexpr engine::EnumName<engine::ArgumentKind> kNames[] = {
      {engine::ArgumentKind::None, "None"},   {engine::ArgumentKind::Int, "Int"},
      {engine::ArgumentKind::Float, "Float"}, {engine::ArgumentKind::String, "String"},
      {engine::ArgumentKind::Bool, "Bool"},   {engine::ArgumentKind::ObjectRef, "ObjectRef"}};
};
