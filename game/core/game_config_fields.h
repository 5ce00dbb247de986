#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/result.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace tapline {

enum class ConfigFieldType { Int, Float, Bool, Text, TextList, FloatList, IntGrid, Color, Vector };

// One field of GameConfig, reached by its exact name: what the remote configuration writes and what
// visibility conditions read at run time.
//
// Text forms, all in the invariant culture: numbers as the engine writes them; bools "True" / "False"
// (read in any case); colours "#RRGGBBAA" (channels clamped to 0..1 when written; read in every HTML form);
// vectors and lists of texts or floats joined with ","; int grids as rows joined with ";", each row's
// numbers joined with ",".
class GameConfigField {
 public:
  using Target =
      std::variant<int*, float*, bool*, std::string*, std::vector<std::string>*, std::vector<float>*,
                   std::vector<std::vector<int>>*, engine::Color*, engine::Vector3*>;

  GameConfigField(std::string_view name, Target target) : name_(name), target_(target) {}

  std::string_view Name() const { return name_; }
  ConfigFieldType Type() const { return static_cast<ConfigFieldType>(target_.index()); }
  // The field itself when it holds a V, else null.
  template <class V>
  V* As() const {
    auto* pointer = std::get_if<V*>(&target_);
    return pointer ? *pointer : nullptr;
  }

  // Int fields, and bools as 0 / 1; nothing for fields of other types.
  std::optional<int> IntValue() const;
  // False (and nothing changed) for fields that are neither int nor bool.
  bool SetInt(int value) const;

  std::string Text() const;
  // On text that does not read as the field's type the field keeps its value.
  engine::Status SetText(std::string_view text) const;

 private:
  std::string_view name_;
  Target target_;
};

class GameConfigFields {
 public:
  static std::span<const GameConfigField> All();
  // Names match exactly, letter case included; null for a name that is no field.
  static const GameConfigField* Find(std::string_view name);

  static std::optional<int> GetInt(std::string_view name);
  static bool SetInt(std::string_view name, int value);
  static std::optional<std::string> GetText(std::string_view name);
  static engine::Status SetText(std::string_view name, std::string_view text);
};

}  // namespace tapline
