/*
 * Converts between JSON and values in memory, guided by ValueType and RecordType descriptions
 * instead of code for each class. Reader and Writer switch on a value's kind and recurse through
 * lists, records, shared and optional values. A failed read travels upwards as a Failure whose
 * path gains a segment per level, and the public functions turn it into a message that names the
 * field; what was written before the failure stays written. References are read as local ids,
 * looked up through JsonRefs, or as asset paths, resolved at once or deferred. Resolved paths are
 * kept in a process-wide map, from which Writer can name the assets again.
 */
#include "engine/data/json_value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/data/asset_ref_source.h"
#include "engine/data/data_assets.h"
#include "engine/formats/json_tree.h"
#include "engine/resources/resources.h"
#include "engine/text/culture.h"
#include "engine/text/number_parse.h"

namespace engine {

namespace {

using nlohmann::json;

// Only recursive records nest by input; this bounds the recursion that hostile input can cause.
constexpr int kMaxDepth = 64;

// The target a Ref field's {"asset": path} names, found where its kind of asset lives.
Object* LoadRefAsset(const ValueType& type, std::string_view path) {
  // The reference type decides where to look, and a path is not tried in the other stores.
  switch (type.refAsset) {
    case RefAsset::Template:
      return Templates::Load(std::string(path));
    case RefAsset::DataAsset:
      return LoadDataAssetForRef(path);
    case RefAsset::Resource:
      // An object found here that the field cannot accept is passed over, and the path goes on to
      // Resources.
      if (Object* own = AssetRefSource::Find(path, *type.refType); own && type.accepts(own)) return own;
      return Resources::Load(path, *type.refType, type.accepts);
    case RefAsset::Any:
      break;
  }
  // For a reference that may hold either kind, a registered template wins over a data asset of the
  // same path.
  return Templates::Exists(std::string(path)) ? Templates::Load(std::string(path))
                                              : LoadDataAssetForRef(path);
}

// An Outcome that holds a Failure means the read went wrong and an empty one means success, so `if
// (failure)` tests for the error, the reverse of testing a Status. The path starts empty where the
// error arises and is filled in by Inside on the way up.
struct Failure {
  std::string path;  // inside the value: "notes[2].time"
  std::string what;
};
using Outcome = std::optional<Failure>;

Outcome Fail(std::string what) {
  return Failure{{}, std::move(what)};
}

// Whether the containers of a JSON text nest deeper than `limit`. Brackets inside strings do not count;
// for a text the parser accepts, the count is the depth of its tree.
bool NestsDeeperThan(std::string_view text, int limit) {
  // "[[1]]" reaches depth 2, so it passes a limit of 2 and exceeds a limit of 1. For malformed
  // text, such as one that begins with "]", the count may be off, but the parser then refuses that
  // text.
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// Puts one segment in front of the path while the failure moves outwards: "time", then "[2]", then
// "notes" gives "time", "[2].time" and "notes[2].time". No dot goes before a bracket, and an empty
// segment adds nothing. A success passes through unchanged, so callers may wrap an Outcome without
// testing it first.
Outcome Inside(Outcome failure, const std::string& segment) {
  if (failure) {
    const bool joinsDirectly = failure->path.empty() || failure->path.front() == '[' || segment.empty();
    failure->path = segment + (joinsDirectly ? "" : ".") + failure->path;
  }
  return failure;
}

// What a JSON value is, without its content: values may be secrets.
std::string KindOf(const json& j) {
  // The default takes the signed, unsigned and floating-point types alike.
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a bool";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "an array";
    case json::value_t::object:
      return "an object";
    default:
      return "a number";
  }
}

Outcome Expected(std::string_view what, const json& got) {
  return Fail("expected " + std::string(what) + ", got " + KindOf(got));
}

// The result is a view into the argument and lives no longer than it. Text made of nothing but
// whitespace gives an empty view; " true " has its first kept character at 1 and its last at 4,
// hence a length of 4.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Folds ASCII letters only; other bytes have to match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// Numbers in text follow the engine's invariant parser (NumberParse): integers in the integer style,
// floating point in the "any" style.
Outcome ReadInteger(const json& j, int64_t min, int64_t max, std::string_view typeName, int64_t& out) {
  // Takes integers, integers in text and floating-point numbers without a fraction. The limits are
  // inclusive.
  const std::string range = "out of range for " + std::string(typeName);
  // Must come before the integer branch: nlohmann counts unsigned values as integers too, and one
  // above int64's maximum would turn negative there. Checking max is enough, because the callers'
  // min values are all negative.
  if (j.is_number_unsigned()) {
    const uint64_t value = j.get<uint64_t>();
    if (value > static_cast<uint64_t>(max)) return Fail(range);
    out = static_cast<int64_t>(value);
    return std::nullopt;
  }
  if (j.is_number_integer()) {
    // The value is stored before the range check, so callers with a narrower range than int64 read
    // into a local and use it only on success.
    out = j.get<int64_t>();
    return out < min || out > max ? Fail(range) : std::nullopt;
  }
  if (j.is_string()) {
    auto value = NumberParse::TryParseInt64(j.get_ref<const std::string&>(), CultureInfo::Invariant());
    if (!value) return Fail("expected " + std::string(typeName) + ", got a string that is not an integer");
    out = *value;
    return out < min || out > max ? Fail(range) : std::nullopt;
  }
  if (!j.is_number_float()) return Expected(typeName, j);
  const double number = j.get<double>();
  // 3.0 and 1e3 count as integers, 3.5 does not, and infinities and NaN are refused as well.
  if (!std::isfinite(number) || std::trunc(number) != number)
    return Fail("expected " + std::string(typeName) + ", got a number with a fraction");
  // 2^63 is the first double past int64's range; int32 bounds are exact doubles.
  constexpr double kInt64End = 9223372036854775808.0;
  // For int64, max as a double rounds up to 2^63, so the comparison with max would let exactly
  // 2^63 through and the cast below would be undefined. The last test catches that one value.
  if (number < static_cast<double>(min) || number > static_cast<double>(max) || number >= kInt64End)
    return Fail(range);
  out = static_cast<int64_t>(number);
  return std::nullopt;
}

Outcome ReadDouble(const json& j, std::string_view typeName, double& out) {
  // Integers are taken too; those beyond 2^53 may be rounded to the nearest double.
  if (j.is_number()) {
    out = j.get<double>();
    return std::nullopt;
  }
  if (!j.is_string()) return Expected(typeName, j);
  auto number = NumberParse::TryParseDouble(j.get_ref<const std::string&>(), CultureInfo::Invariant());
  if (!number) return Fail("expected " + std::string(typeName) + ", got a string that is not a number");
  out = *number;
  return std::nullopt;
}

Outcome ReadFloat(const json& j, float& out) {
  double value = 0;
  if (auto failure = ReadDouble(j, "float", value)) return failure;
  // A finite double such as 1e39 has no float to go to, since the largest is about 3.4e38, and is
  // refused. An infinity or NaN is not a range error and is passed on as it is.
  if (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max())
    return Fail("out of range for float");
  out = static_cast<float>(value);
  return std::nullopt;
}

// Besides true and false themselves, text such as " True " is accepted. Numbers are not, neither 1
// nor "1".
Outcome ReadBool(const json& j, bool& out) {
  if (j.is_boolean()) {
    out = j.get<bool>();
    return std::nullopt;
  }
  if (j.is_string()) {
    const std::string_view text = Trim(j.get_ref<const std::string&>());
    if (EqualsIgnoringCase(text, "true") || EqualsIgnoringCase(text, "false")) {
      out = EqualsIgnoringCase(text, "true");
      return std::nullopt;
    }
  }
  return Expected("bool", j);
}

// Lenient on purpose towards scalars: 3 reads as "3" and true as "true". Null fails here; ordinary
// fields do not get this far with null because Value returns first, but an argument {"string":
// null} does.
Outcome ReadString(const json& j, std::string& out) {
  if (j.is_string()) {
    out = j.get<std::string>();
  } else if (j.is_boolean()) {
    out = j.get<bool>() ? "true" : "false";
  } else if (j.is_number()) {
    out = j.dump();  // integers as digits, floats in their shortest round-trip form
  } else {
    return Expected("string", j);
  }
  return std::nullopt;
}

// Reads a fixed set of float members from [a, b, …] or {"a": …}. An array may stop after `required`
// members; the ones it leaves out read as `fill` (z = 0 of a Vector3, a = 1 of a Color), while an
// object's missing keys keep the current values.
Outcome ReadFloats(const json& j, std::string_view typeName, const char* const* keys, float* const* members,
                   size_t count, size_t required, float fill = 0) {
  if (j.is_array()) {
    // The message gives the allowed span: four numbers for a Vector3 yield "expected Vector3 as 2
    // to 3 numbers, got 4".
    if (j.size() < required || j.size() > count)
      return Fail("expected " + std::string(typeName) + " as " + std::to_string(required) +
                  (required == count ? "" : " to " + std::to_string(count)) + " numbers, got " +
                  std::to_string(j.size()));
    // Members are written one by one, so [1, "x"] fails with the first member already changed. A
    // null element fails as well, unlike a null key in the object form.
    for (size_t i = 0; i < count; ++i) {
      if (i >= j.size())
        *members[i] = fill;
      else if (auto failure = ReadFloat(j[i], *members[i]))
        return Inside(failure, "[" + std::to_string(i) + "]");
    }
    return std::nullopt;
  }
  if (j.is_object()) {
    // Only the listed keys are looked up; other keys in the object are ignored without a warning.
    for (size_t i = 0; i < count; ++i)
      if (auto it = j.find(keys[i]); it != j.end() && !it->is_null())
        if (auto failure = ReadFloat(*it, *members[i])) return Inside(failure, keys[i]);
    return std::nullopt;
  }
  return Expected(std::string(typeName) + " (an array or an object)", j);
}

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

Outcome ReadColor(const json& j, Color& out) {
  if (j.is_string()) {
    const std::string& text = j.get_ref<const std::string&>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
      return Fail("expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\"");
    // Alpha starts at 1 and keeps it when the text has six digits.
    float channels[4] = {1, 1, 1, 1};
    // The bound follows the length: 7 characters give i = 0 to 2 and 9 give i = 0 to 3. "#FF8000"
    // becomes 1, 128 / 255 (about 0.502) and 0.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
      auto high = HexDigit(text[1 + i * 2]);
      auto low = HexDigit(text[2 + i * 2]);
      if (!high || !low) return Fail("expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\"");
      channels[i] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    // Assigned once all digits are known to be valid, so bad text leaves the colour as it was.
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return std::nullopt;
  }
  static const char* const keys[] = {"r", "g", "b", "a"};
  float* const members[] = {&out.r, &out.g, &out.b, &out.a};
  // Three or four numbers are accepted, with 1 for a missing alpha; {"a": 0.5} changes the alpha
  // and keeps the other channels.
  return ReadFloats(j, "Color", keys, members, 4, 3, 1);
}

json FloatJson(float value) {
  // JSON has no infinity or NaN. The null written instead leaves a float field at its current
  // value when it is read back.
  if (!std::isfinite(value)) return nullptr;
  // The shortest text that reads back as this float, stored as the double of that text.
  char text[32];
  // Widening 0.1f directly would print as 0.10000000149011612; going through its shortest text
  // stores 0.1. The buffer has room for the shortest form of any float, and the text has no
  // terminator, so its end is passed on.
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  double widened = 0;
  std::from_chars(text, end, widened);
  return widened;
}

json DoubleJson(double value) {
  return std::isfinite(value) ? json(value) : json(nullptr);
}

// Maps an asset's packed key to the path it was loaded from, for the whole process. There is no
// lock, so calls that touch the map must not overlap between threads.
std::unordered_map<uint64_t, std::string>& AssetPaths() {
  static std::unordered_map<uint64_t, std::string> paths;
  return paths;
}

// Call targets and object arguments are held as Ref<Object>, so both are read through this one
// type.
const ValueType& ObjectRefType() {
  return *ValueTypeOf<Ref<Object>>();
}

// Made for a single public call. It keeps refs by reference, so the JsonRefs must outlive it.
class Reader {
 public:
  Reader(const JsonRefs& refs, UnknownKeys unknown) : refs_(refs), unknown_(unknown) {}

  // The order of the first tests matters. Ref, Shared and Optional each give null a meaning of
  // their own, so they are handled before the general rule for null. Each nested value adds 1 to
  // depth, wrappers included.
  Outcome Value(const json& j, const ValueType& type, void* value, int depth) {
    if (type.kind == ValueKind::Ref) return Reference(j, type, value);
    // A shared value is read afresh even from null, so data never leaves an empty handle.
    if (type.kind == ValueKind::Shared) return Value(j, *type.element, type.share(value), depth + 1);
    if (type.kind == ValueKind::Optional) {
      // Present, even as an empty text or list, is not absent; null reads as absent.
      if (j.is_null()) {
        type.reset(value);
        return std::nullopt;
      }
      return Value(j, *type.element, type.emplace(value), depth + 1);
    }
    // For the remaining kinds null means the same as a missing key: the value stays as it is.
    if (j.is_null()) return std::nullopt;
    // Depth 64 is still read and 65 fails.
    if (depth > kMaxDepth) return Fail("nested too deeply");
    switch (type.kind) {
      case ValueKind::Int: {
        // Goes through a local, so an out-of-range number leaves the field untouched and the
        // narrowing cast is known to fit.
        int64_t v = 0;
        if (auto f =
                ReadInteger(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), "int", v))
          return f;
        *static_cast<int*>(value) = static_cast<int>(v);
        return std::nullopt;
      }
      case ValueKind::Int64:
        return ReadInteger(j, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                           "int64", *static_cast<int64_t*>(value));
      case ValueKind::Float:
        return ReadFloat(j, *static_cast<float*>(value));
      case ValueKind::Double:
        return ReadDouble(j, "double", *static_cast<double*>(value));
      case ValueKind::Bool:
        return ReadBool(j, *static_cast<bool*>(value));
      case ValueKind::String:
        return ReadString(j, *static_cast<std::string*>(value));
      case ValueKind::Enum:
        return Enum(j, type, value);
      case ValueKind::Vector2: {
        static const char* const keys[] = {"x", "y"};
        auto* v = static_cast<Vector2*>(value);
        float* const members[] = {&v->x, &v->y};
        // Needs both numbers in the array form.
        return ReadFloats(j, "Vector2", keys, members, 2, 2);
      }
      case ValueKind::Vector3: {
        static const char* const keys[] = {"x", "y", "z"};
        auto* v = static_cast<Vector3*>(value);
        float* const members[] = {&v->x, &v->y, &v->z};
        // Two numbers are enough: [1, 2] reads as (1, 2, 0).
        return ReadFloats(j, "Vector3", keys, members, 3, 2);
      }
      case ValueKind::Color:
        return ReadColor(j, *static_cast<Color*>(value));
      case ValueKind::List:
        return List(j, type, value, depth);
      case ValueKind::Record:
        return Record(j, type.record(), value, depth);
      case ValueKind::Call:
        return Call(j, *static_cast<PersistentCall*>(value));
      case ValueKind::Event:
        return Event(j, type.listeners(value));
      // These have returned above; they are named here so that the switch needs no default.
      case ValueKind::Ref:
      case ValueKind::Shared:
      case ValueKind::Optional:
        break;
    }
    return Fail("unsupported value kind");
  }

  Outcome Record(const json& j, const RecordType& type, void* record, int depth) {
    if (!j.is_object()) return Expected("an object for " + type.name, j);
    if (depth > kMaxDepth) return Fail("nested too deeply");
    // Walks the type's fields and not the document's keys, so fields are set in the order the type
    // lists them, whatever the order in the JSON. The walk stops at the first failure.
    for (const RecordField& field : type.fields) {
      auto it = j.find(field.name);
      if (it == j.end()) continue;
      if (auto failure = Value(*it, *field.type, field.address(record), depth + 1))
        return Inside(failure, field.name);
    }
    // Comes after the fields, so a record that fails reports its error without warnings about its
    // own keys.
    if (unknown_ == UnknownKeys::Warn) WarnUnknownKeys(j, type);
    return std::nullopt;
  }

 private:
  void WarnUnknownKeys(const json& j, const RecordType& type) {
    for (const auto& [key, value] : j.items()) {
      if (key.starts_with('$')) continue;
      bool known = false;
      // An exact, case-sensitive comparison with each field name.
      for (const RecordField& field : type.fields) known = known || field.name == key;
      if (!known) Log::Warning("unknown key '" + key + "' in " + type.name + " (skipped)");
    }
  }

  // Takes a name or a number. Text goes through the name table and is not tried as a number.
  Outcome Enum(const json& j, const ValueType& type, void* value) {
    if (j.is_string()) {
      const std::string& text = j.get_ref<const std::string&>();
      auto found = FindEnumValue(*type.enumNames, text, true);
      if (!found) {
        // Names are identifiers, not secrets; a long text is cut so a log line stays a line.
        return Fail("unknown name '" + text.substr(0, 40) + "' for " + type.name);
      }
      type.setInteger(value, *found);
      return std::nullopt;
    }
    if (!j.is_number()) return Expected("a name of " + type.name, j);
    int64_t number = 0;
    if (auto failure = ReadInteger(j, std::numeric_limits<int64_t>::min(),
                                   std::numeric_limits<int64_t>::max(), type.name, number))
      return failure;
    // The number is stored without a look-up in enumNames. Writer in turn writes a value that has
    // no name as its number, so such values survive a round trip.
    type.setInteger(value, number);
    return std::nullopt;
  }

  Outcome List(const json& j, const ValueType& type, void* value, int depth) {
    if (!j.is_array()) return Expected("an array for " + type.name, j);
    // The list takes the array's length before its elements are read, so an empty array empties
    // it, and a null element leaves what resize put at that place.
    type.resize(value, j.size());
    for (size_t i = 0; i < j.size(); ++i)
      if (auto failure = Value(j[i], *type.element, type.at(value, i), depth + 1))
        return Inside(failure, "[" + std::to_string(i) + "]");
    return std::nullopt;
  }

  Outcome Reference(const json& j, const ValueType& type, void* value) {
    // Null clears a reference, where for a plain value it would keep the current one.
    if (j.is_null()) {
      type.setKey(value, {});
      return std::nullopt;
    }
    if (!j.is_object()) return Expected("a reference ({\"id\": …}, {\"asset\": …} or null)", j);
    auto id = j.find("id");
    auto asset = j.find("asset");
    // The two tests are equal when both keys are missing or both are present, so {} fails just
    // like an object that has both.
    if ((id == j.end()) == (asset == j.end()))
      return Fail("expected a reference with one of \"id\" or \"asset\"");
    if (id != j.end()) {
      if (!id->is_string()) return Inside(Expected("a string", *id), "id");
      const std::string& name = id->get_ref<const std::string&>();
      // Without a findLocal there is no document to search, so a local id is an error and not a
      // null reference.
      if (!refs_.findLocal) return Fail("local id '" + name + "' outside of a document");
      Object* target = refs_.findLocal(name);
      if (!target) return Fail("no object or component has the id '" + name + "'");
      // The fit may be another object than the target: an object's id also serves a field that
      // wants its Transform. That is why the key of fit is stored.
      Object* fit = FitReference(target, type.accepts);
      if (!fit) return Fail("'" + name + "' is " + target->ToString() + ", not a " + type.name);
      type.setKey(value, fit->Key());
      return std::nullopt;
    }
    if (!asset->is_string()) return Inside(Expected("a string", *asset), "asset");
    const std::string& path = asset->get_ref<const std::string&>();
    // The field stays null until the callback's owner resolves it. The callback receives the
    // field's own address, so the object that holds the field must not move or go away before
    // then. This branch touches neither the resource stores nor the path map.
    if (refs_.deferAsset) {
      type.setKey(value, {});
      refs_.deferAsset(type, value, path);
      return std::nullopt;
    }
    if (Status resolved = ResolveAssetRef(type, value, path); !resolved) return Fail(resolved.ErrorMessage());
    return std::nullopt;
  }

  // The single key picks the argument's type, so {"int": 3} and {"float": 3} give different
  // arguments. out is assigned on success only, and null means no argument.
  Outcome CallArgument(const json& j, Argument& out) {
    if (j.is_null()) {
      out = {};
      return std::nullopt;
    }
    if (!j.is_object() || j.size() != 1)
      return Fail(
          "expected an argument as one of {\"int\"}, {\"float\"}, {\"string\"}, {\"bool\"}, {\"object\"}");
    const std::string& kind = j.begin().key();
    const json& v = j.begin().value();
    Outcome failure;
    if (kind == "int") {
      int64_t number = 0;
      failure =
          ReadInteger(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), "int", number);
      if (!failure) out = static_cast<int>(number);
    } else if (kind == "float") {
      float number = 0;
      if (!(failure = ReadFloat(v, number))) out = number;
    } else if (kind == "string") {
      std::string text;
      if (!(failure = ReadString(v, text))) out = std::move(text);
    } else if (kind == "bool") {
      bool flag = false;
      if (!(failure = ReadBool(v, flag))) out = flag;
    } else if (kind == "object") {
      Ref<Object> object;
      if (!(failure = Reference(v, ObjectRefType(), &object))) out = object;
    } else {
      return Fail("unknown argument kind '" + kind.substr(0, 40) + "'");
    }
    // Reached by success too, which Inside hands on unchanged.
    return Inside(failure, kind);
  }

  // Missing keys keep what the call already holds.
  Outcome Call(const json& j, PersistentCall& call) {
    if (!j.is_object()) return Expected("a call (an object)", j);
    if (auto it = j.find("target"); it != j.end())
      if (auto failure = Reference(*it, ObjectRefType(), &call.target)) return Inside(failure, "target");
    if (auto it = j.find("operation"); it != j.end() && !it->is_null()) {
      // Stricter than a string field: a number or bool is not turned into text here.
      if (!it->is_string()) return Inside(Expected("a string", *it), "operation");
      call.operation = it->get<std::string>();
    }
    if (auto it = j.find("argument"); it != j.end())
      if (auto failure = CallArgument(*it, call.argument)) return Inside(failure, "argument");
    return std::nullopt;
  }

  Outcome Event(const json& j, std::vector<PersistentListener>& listeners) {
    if (!j.is_array()) return Expected("an array of listeners", j);
    // The array replaces the old listeners outright, and each entry starts from a default
    // listener, so its missing keys take defaults and not leftovers.
    listeners.assign(j.size(), {});
    for (size_t i = 0; i < j.size(); ++i) {
      PersistentListener& listener = listeners[i];
      Outcome failure = Call(j[i], listener.call);
      // Call has checked that the entry is an object, and after a failure the other keys are not
      // read. Depth may start at 0 again because the state is an enum and does not nest.
      if (!failure)
        if (auto it = j[i].find("state"); it != j[i].end())
          failure = Inside(Value(*it, *ValueTypeOf<ListenerState>(), &listener.state, 0), "state");
      if (!failure)
        if (auto it = j[i].find("useEventArgument"); it != j[i].end() && !it->is_null())
          failure = Inside(ReadBool(*it, listener.useEventArgument), "useEventArgument");
      // Completes paths such as "[1].argument.int".
      if (failure) return Inside(failure, "[" + std::to_string(i) + "]");
    }
    return std::nullopt;
  }

  const JsonRefs& refs_;
  UnknownKeys unknown_;
};

// The counterpart of Reader, choosing one form per kind where Reader takes several: vectors and
// colours become arrays. The type accessors want mutable pointers, hence the const_casts; nothing
// is changed through them.
class Writer {
 public:
  explicit Writer(const JsonRefs& refs) : refs_(refs) {}

  json Value(const void* value, const ValueType& type) {
    switch (type.kind) {
      case ValueKind::Int:
        return *static_cast<const int*>(value);
      case ValueKind::Int64:
        return *static_cast<const int64_t*>(value);
      case ValueKind::Float:
        return FloatJson(*static_cast<const float*>(value));
      case ValueKind::Double:
        return DoubleJson(*static_cast<const double*>(value));
      case ValueKind::Bool:
        return *static_cast<const bool*>(value);
      case ValueKind::String:
        return *static_cast<const std::string*>(value);
      case ValueKind::Enum: {
        // A name is preferred to the number, so a document keeps its meaning if the numbers behind
        // the names change.
        const int64_t number = type.getInteger(value);
        if (const EnumEntry* entry = FindEnumEntry(*type.enumNames, number)) return std::string(entry->name);
        return number;
      }
      case ValueKind::Vector2: {
        const auto& v = *static_cast<const Vector2*>(value);
        return json::array({FloatJson(v.x), FloatJson(v.y)});
      }
      case ValueKind::Vector3: {
        const auto& v = *static_cast<const Vector3*>(value);
        return json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)});
      }
      case ValueKind::Color: {
        const auto& c = *static_cast<const Color*>(value);
        return json::array({FloatJson(c.r), FloatJson(c.g), FloatJson(c.b), FloatJson(c.a)});
      }
      case ValueKind::List: {
        json out = json::array();
        void* list = const_cast<void*>(value);
        for (size_t i = 0, n = type.size(value); i < n; ++i)
          out.push_back(Value(type.at(list, i), *type.element));
        return out;
      }
      case ValueKind::Record:
        return Record(value, type.record());
      case ValueKind::Shared: {
        // An empty handle is written as null, and so is an empty Optional below.
        const void* shared = type.shared(value);
        return shared ? Value(shared, *type.element) : json(nullptr);
      }
      case ValueKind::Optional: {
        const void* contained = type.contained(value);
        return contained ? Value(contained, *type.element) : json(nullptr);
      }
      case ValueKind::Ref:
        return Reference(type.getKey(value));
      case ValueKind::Call:
        return Call(*static_cast<const PersistentCall*>(value));
      case ValueKind::Event: {
        json out = json::array();
        for (const PersistentListener& listener : type.listeners(const_cast<void*>(value))) {
          json entry = Call(listener.call);
          entry["state"] = EnumToName(listener.state);
          entry["useEventArgument"] = listener.useEventArgument;
          out.push_back(std::move(entry));
        }
        return out;
      }
    }
    return nullptr;
  }

  json Record(const void* record, const RecordType& type) {
    json out = json::object();
    void* owner = const_cast<void*>(record);
    // All fields are written, also those that still have their default value.
    for (const RecordField& field : type.fields) out[field.name] = Value(field.address(owner), *field.type);
    return out;
  }

 private:
  // A local id comes before an asset path, so a reference within the written hierarchy stays
  // inside the document even when its target also has a remembered path. A target that no longer
  // exists gives null without a warning.
  json Reference(ObjectKey key) {
    Object* target = ObjectTable::Resolve(key);
    if (!target) return nullptr;
    if (refs_.localIdOf)
      if (auto id = refs_.localIdOf(key)) return {{"id", *id}};
    if (const std::string* path = RememberedAssetPath(key)) return {{"asset", *path}};
    Log::Warning("a reference to " + target->ToString() +
                 " has neither a local id nor an asset path here; it is written as null");
    return nullptr;
  }

  // Writes the one-key form that Reader::CallArgument expects, with the key carrying the type.
  json CallArgument(const Argument& argument) {
    switch (argument.Kind()) {
      case ArgumentKind::Int:
        return {{"int", argument.AsInt()}};
      case ArgumentKind::Float:
        return {{"float", FloatJson(argument.AsFloat())}};
      case ArgumentKind::String:
        return {{"string", argument.AsString()}};
      case ArgumentKind::Bool:
        return {{"bool", argument.AsBool()}};
      case ArgumentKind::ObjectRef:
        return {{"object", Reference(argument.AsObject().Key())}};
      case ArgumentKind::None:
        break;
    }
    return nullptr;
  }

  json Call(const PersistentCall& call) {
    json out = {{"target", Reference(call.target.Key())}, {"operation", call.operation}};
    // With no argument the key is left out.
    if (call.argument.Kind() != ArgumentKind::None) out["argument"] = CallArgument(call.argument);
    return out;
  }

  const JsonRefs& refs_;
};

std::string Describe(const Failure& failure, std::string_view owner, std::string_view field) {
  // The field's name becomes the outermost segment: path "[2].time", field "notes" and owner
  // "Song" give "field 'notes[2].time' of Song: …". With both path and field empty, as for a
  // record that is not an object, the owner stands alone.
  const std::string path = Inside(failure, std::string(field))->path;
  return path.empty() ? std::string(owner) + ": " + failure.what
                      : "field '" + path + "' of " + std::string(owner) + ": " + failure.what;
}

}  // namespace

Status ReadJsonField(const json& j, const ValueType& type, void* value, std::string_view owner,
                     std::string_view field, const JsonRefs& refs, UnknownKeys unknown) {
  Outcome failure;
  // An exception thrown while reading becomes an ordinary error. The inner path is lost in that
  // case, so the message names the field as a whole.
  try {
    failure = Reader(refs, unknown).Value(j, type, value, 0);
  } catch (const std::exception& e) {
    failure = Failure{{}, e.what()};
  }
  if (failure) return Error{Describe(*failure, owner, field)};
  return OkStatus();
}

json WriteJsonValue(const void* value, const ValueType& type, const JsonRefs& refs) {
  return Writer(refs).Value(value, type);
}

Status ResolveAssetRef(const ValueType& type, void* field, const std::string& path) {
  Object* loaded = LoadRefAsset(type, path);
  // A missing asset is a success with a null field, so one absent file does not fail the whole
  // document; an asset of the wrong type does.
  if (!loaded) {
    Log::Warning("asset '" + path + "' is missing; the reference reads as null");
    type.setKey(field, {});
    return OkStatus();
  }
  Object* fit = FitReference(loaded, type.accepts);
  if (!fit) return Error{"asset '" + path + "' is " + loaded->ToString() + ", not a " + type.name};
  // Remembered for fit, whose key the field stores and Writer will look up. An earlier path is
  // kept, so an asset reached by two paths is written with the first.
  if (!RememberedAssetPath(fit->Key())) RememberAssetPath(*fit, path);
  type.setKey(field, fit->Key());
  return OkStatus();
}

Status ReadJsonRecord(const json& j, const RecordType& type, void* record, const JsonRefs& refs,
                      UnknownKeys unknown) {
  Outcome failure;
  try {
    // Enters at Record and not at Value, so null is an error here and does not mean "keep the
    // current values".
    failure = Reader(refs, unknown).Record(j, type, record, 0);
  } catch (const std::exception& e) {
    failure = Failure{{}, e.what()};
  }
  if (failure) return Error{Describe(*failure, type.name, {})};
  return OkStatus();
}

json WriteJsonRecord(const void* record, const RecordType& type, const JsonRefs& refs) {
  return Writer(refs).Record(record, type);
}

Result<json> ParseJson(std::string_view text) {
  // The cap the chart reader applies to outside JSON. nlohmann's parser itself is iterative, but dump,
  // copy and compare recurse, so a deeper tree is refused before anything walks it. A scan of the text
  // costs far less than the parser's callback, which slows every parse many times over.
  const int maxDepth = JsonTreeLimits{}.maxDepth;
  if (NestsDeeperThan(text, maxDepth))
    return Error{"malformed JSON: nested deeper than " + std::to_string(maxDepth) + " levels"};
  try {
    return json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    // The parser quotes the token it stopped at; input may hold secrets, so the quote is dropped.
    std::string message = e.what();
    // nlohmann puts the position and the reason before this marker, so they survive the cut.
    // Without the marker the message stays whole; erasing at npos would throw.
    if (auto quote = message.find("; last read"); quote != std::string::npos) message.erase(quote);
    return Error{"malformed JSON: " + message};
  }
}

std::string JsonText(const json& j, int indent) {
  // Invalid UTF-8 is written as the replacement character, where nlohmann's default handler would
  // throw. Other non-ASCII text is kept unescaped, and a negative indent gives a single line.
  return j.dump(indent, ' ', false, json::error_handler_t::replace);
}

void RememberAssetPath(const Object& asset, std::string path) {
  // Overwrites an earlier path; ResolveAssetRef looks first when it wants to keep one.
  AssetPaths()[asset.Key().Packed()] = std::move(path);
}

const std::string* RememberedAssetPath(ObjectKey key) {
  auto it = AssetPaths().find(key.Packed());
  // The pointer leads into the map. Adding other assets does not move the string, but remembering
  // a new path for the same asset changes it.
  return it == AssetPaths().end() ? nullptr : &it->second;
}

}  // namespace engine
