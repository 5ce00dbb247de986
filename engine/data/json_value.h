#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/result.h"
#include "engine/core/value_type.h"

// The one JSON form of registered values.
//
//   int, int64, float, double  a number. Lenient, as servers and hand-edited files write them: a string
//                              holding a number as the engine's invariant parser reads it (NumberParse:
//                              " 1.5 ", "1e3", "1,234.5"; integers in the integer style, "3" but not "3.0"),
//                              and, for an integer field, an integral number (3.0). A fraction for an
//                              integer and a value out of the type's range are errors.
//   bool                       true / false, or the strings "true" / "false" in any letter case.
//   string                     a string; numbers and bools are taken as their invariant text.
//   enum                       its name from EnumNames (exact, else ignoring case), or its number.
//   Vector2 / Vector3          [x, y] / [x, y, z] (a Vector3 also takes [x, y], z = 0), or
//   {"x":…,"y":…,"z":…}. Color                      [r, g, b] or [r, g, b, a] in 0..1, {"r":…}, or "#RRGGBB"
//   / "#RRGGBBAA". list                       an array. record                     an object of its fields;
//   missing keys keep the defaults. Ref<U>                     null, {"id": "c1"} (an object or component of
//   the same document), or
//                              {"asset": "maps/ColorSubCharacter"} (a data asset, template or other asset).
//                              An asset that is not found reads as null, with a warning.
//   PersistentCall             {"target": ref, "operation": "AddGameScore", "argument": {"int": 5}}; the
//                              argument is one of {"int"}, {"float"}, {"string"}, {"bool"}, {"object": ref},
//                              or absent for none, so its kind never depends on how a number is spelt.
//   event list                 an array of calls, each with optional "state" ("On"/"Off") and
//                              "useEventArgument" (bool).
//
// null for a value that is not a Ref keeps the default, like a missing key. Keys starting with '$' are
// reserved for the format ("$type") and never reported as unknown. Floats are written in their shortest
// round-trip form (0.1f as 0.1).

namespace engine {

// How references are read and written outside of assets: documents give their local ids.
struct JsonRefs {
  std::function<Object*(std::string_view id)> findLocal;
  std::function<std::optional<std::string>(ObjectKey key)> localIdOf;
  // When set, an {"asset": path} is not loaded: the field reads as null and is handed here, for
  // ResolveAssetRef later. Assets load on the main thread only, so a reader on a worker defers them.
  std::function<void(const ValueType& type, void* field, std::string path)> deferAsset;
};

// Sets a Ref field (of `type`) to the asset at `path`, as reading {"asset": path} does: a missing asset
// reads as null with a warning; one of the wrong kind is an error.
Status ResolveAssetRef(const ValueType& type, void* field, const std::string& path);

enum class UnknownKeys { Ignore, Warn };

// Reads a field's value. Errors read "field '<name><path inside>' of <owner>: <what>".
Status ReadJsonField(const nlohmann::json& json, const ValueType& type, void* value, std::string_view owner,
                     std::string_view field, const JsonRefs& refs = {},
                     UnknownKeys unknown = UnknownKeys::Ignore);
nlohmann::json WriteJsonValue(const void* value, const ValueType& type, const JsonRefs& refs = {});

// Reads an object of field values into a record; keys the record does not have are skipped, with a
// warning when asked.
Status ReadJsonRecord(const nlohmann::json& json, const RecordType& type, void* record,
                      const JsonRefs& refs = {}, UnknownKeys unknown = UnknownKeys::Ignore);
nlohmann::json WriteJsonRecord(const void* record, const RecordType& type, const JsonRefs& refs = {});

// Parses text; a malformed text is an error with the parser's position. Every JSON read from outside
// data comes through here: containers nested deeper than JsonTreeLimits::maxDepth are refused, so no
// recursive walk of the tree (dump, copy, compare) can run out of stack.
Result<nlohmann::json> ParseJson(std::string_view text);
// Text of a JSON value; invalid UTF-8 in strings is replaced rather than failing.
std::string JsonText(const nlohmann::json& json, int indent = 2);

// Assets read through {"asset": path} remember the first path that named them, so a reference to them is
// written back the same way; a loader that knows an asset's own path records it over that.
void RememberAssetPath(const Object& asset, std::string path);
const std::string* RememberedAssetPath(ObjectKey key);

}  // namespace engine
