#pragma once

#include <string>
#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/result.h"
#include "engine/core/world.h"
#include "engine/data/record_json.h"
#include "engine/text/date_time.h"
#include "engine/ui/button.h"
#include "game/core/difficult_mode.h"

namespace tapline {

// The comparison of the counting filters. Stored as an int; any value but 1 and 2 acts as EQUALS.
enum class ComparisonKind { EQUALS = 0, LESS_THAN = 1, MORE_THAN = 2 };

// Description texts of enum values, declared next to an enum that has EnumNames:
//
//   template <>
//   struct tapline::EnumDescriptions<RemoteFeatureKey> {
//     static constexpr tapline::EnumDescription<RemoteFeatureKey> kDescriptions[] = {
//         {RemoteFeatureKey::CUSTOM_MAP_OR_SONG, "CUSTOMMOS"}};
//   };
template <class E>
struct EnumDescription {
  E value;
  std::string_view text;
};
template <class E>
struct EnumDescriptions {};

class CommonUtil {
 public:
  // Switches off the click listeners set in data (they stay registered) and removes the run-time ones.
  static void ClearButtonListeners(engine::Button* button);
  // "<", ">" or "="; with a colour, wrapped as "<color=" + color + ">" + symbol + "</color>".
  static std::string GetComparisonSymbol(ComparisonKind kind, std::string_view color);
  // Exact comparisons; any comparison with NaN is false.
  static bool CompareInts(ComparisonKind kind, int a, int b);
  static bool CompareFloats(ComparisonKind kind, float a, float b);

  // The suffix of a song's asset name for the difficulty: "-easy", "" (normal), "-hard", "-hell".
  static std::string GetDifficultyLabel(DifficultMode difficulty);

  // "1st", "2sd", "3rd", then "th" for every number above 3 (so "21th"); an error for 0 and below.
  static engine::Result<std::string> ToOrdinal(int number);

  // Where a downloaded file of `url` is cached: the data folder, `folder`, the URL's host and its path with
  // the characters @ $ % ^ * & ' ( ) < > # and blanks removed (and dots from the path, so a name and its
  // extension run together). Query and fragment play no part. The joined path goes through PathGuard.
  // Creates the file's folder when missing. Empty for an empty URL, and, with an error logged, for a URL
  // that does not parse, a host or path the guard refuses (".." , an empty part) or a folder that cannot
  // be made.
  static std::string GetCachePathForUrl(std::string_view url, std::string_view folder);

  // Keeps ASCII letters, digits, "_" and ".".
  static std::string StripInvalidChars(std::string_view text);

  // The description declared for the value, or "" when the value has no name or no description.
  template <class E>
  static std::string GetEnumDescription(E value);

  // The record as indented JSON, its fields in declaration order and a base record's fields first (the
  // engine's writer sorts the keys; servers may read them in order).
  template <engine::DescribedRecord T>
  static std::string ToPrettyJson(const T& record) {
    return InDeclarationOrder(engine::ToJson(record), engine::RecordFields<T>::Get());
  }
  // `json`, written from a record of `type`, as indented text with the members in the type's order; keys
  // the type does not name follow in their own order.
  static std::string InDeclarationOrder(const nlohmann::json& json, const engine::RecordType& type);

  // The general date form, "MM/dd/yyyy HH:mm:ss".
  static std::string DateToText(engine::DateTime date);

  // Destroys every direct child at the end of the frame.
  static void DestroyAllChildren(engine::GameObject* parent);
  // Destroys, at the end of the frame, every object at or under `parent` (active ones) that carries a T.
  template <class T>
  static void DestroyChildrenWith(engine::GameObject* parent) {
    if (!parent) return;
    for (T* component : parent->GetComponentsInChildren<T>()) engine::Destroy(component->GetGameObject());
  }
  // Removes the first T of `target` within the call.
  template <class T>
  static void DestroyComponentImmediate(engine::GameObject* target) {
    if (target) engine::DestroyImmediate(target->GetComponent<T>());
  }
  // Reparents keeping the world placement, then sets the local scale to one.
  static void SetParentResetScale(engine::Transform* child, engine::Transform* parent);
};

template <class E>
std::string CommonUtil::GetEnumDescription(E value) {
  static_assert(std::is_enum_v<E>);
  const int64_t widened = static_cast<int64_t>(value);
  if (!engine::FindEnumEntry(engine::EnumTableOf<E>(), widened)) return {};
  if constexpr (requires { EnumDescriptions<E>::kDescriptions; }) {
    for (const auto& entry : EnumDescriptions<E>::kDescriptions)
      if (static_cast<int64_t>(entry.value) == widened) return std::string(entry.text);
  }
  return {};
}

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::ComparisonKind> {
  static constexpr engine::EnumName<tapline::ComparisonKind> kNames[] = {
      {tapline::ComparisonKind::EQUALS, "EQUALS"},
      {tapline::ComparisonKind::LESS_THAN, "LESS_THAN"},
      {tapline::ComparisonKind::MORE_THAN, "MORE_THAN"},
  };
};
