#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/result.h"

namespace engine {

// Caps for outside text (charts, server answers).
struct JsonTreeLimits {
  size_t maxBytes = 16 * 1024 * 1024;
  int maxDepth = 128;
  size_t maxNodes = 2'000'000;
};

// A lenient JSON tree for charts and server answers, where the authored text is often not strict JSON.
//
// Reading is forgiving:
//   - a missing member or index reads as a None node: 0, false, "" and no children, written back as "null";
//   - of duplicate members the last value wins, in the place of the first;
//   - an unquoted token (running up to a blank or one of , : [ ] { } ") that is not a number in the form
//     AsNumber reads, nor true, false or null in any letter case, is kept as text ({"a": abc}); unquoted
//     keys are taken as they stand;
//   - trailing commas are ignored; an unknown escape ("\q") keeps its character; malformed UTF-8 and
//     lone surrogates become U+FFFD.
// Broken structure (an unterminated string or container, a missing ':' or value, text after the root)
// is an error.
//
// Reading a value as another kind:
//   AsNumber  numbers as they are; texts holding a number ("1.5", " -2 ", "+3", ".5", "1e3") as that
//             number, other texts 0; true 1, false 0; everything else 0.
//   AsInt     AsNumber truncated toward zero and clamped to the int range.
//   AsBool    a text is false when it is empty or "false", true when it is "true" (either in any letter
//             case, blanks around ignored) and true for any other text; a number is true unless 0; an array
//             or object is true when it has children; null and None are false.
//   AsText    texts as they are; numbers in their written form; "true" / "false"; everything else "".
//
// Writing (ToJsonText) is compact and canonical, so a parsed canonical text writes back byte for byte:
// members in their first order, texts with \" \\ \b \f \n \r \t and \u00XX for the other controls (no
// other escapes), numbers authored as integers exactly, other numbers without a fraction when integral
// below 2^53, else in the shortest form that reads back to the same double ("0.1", "1e+21", "1.5e-07").
// Unquoted texts are written as strings.
class JsonNode {
 public:
  enum class Kind { None, Null, Bool, Number, Text, Array, Object };

  JsonNode() = default;
  JsonNode(const JsonNode& other);
  JsonNode& operator=(const JsonNode& other);
  JsonNode(JsonNode&&) noexcept = default;
  JsonNode& operator=(JsonNode&&) noexcept = default;
  ~JsonNode();

  static Result<JsonNode> Parse(std::string_view text, const JsonTreeLimits& limits = {});

  static JsonNode MakeNull();
  static JsonNode MakeBool(bool value);
  static JsonNode MakeNumber(double value);
  static JsonNode MakeInteger(int64_t value);
  static JsonNode MakeText(std::string value);
  static JsonNode MakeArray();
  static JsonNode MakeObject();

  Kind GetKind() const { return kind_; }
  bool Exists() const { return kind_ != Kind::None; }
  bool IsNull() const { return kind_ == Kind::Null || kind_ == Kind::None; }
  bool IsArray() const { return kind_ == Kind::Array; }
  bool IsObject() const { return kind_ == Kind::Object; }
  bool IsNumber() const { return kind_ == Kind::Number; }
  bool IsText() const { return kind_ == Kind::Text; }
  bool IsBool() const { return kind_ == Kind::Bool; }

  // A member of an object; None for other kinds and missing keys.
  const JsonNode& operator[](std::string_view key) const { return Member(key); }
  const JsonNode& Member(std::string_view key) const;
  bool HasMember(std::string_view key) const;
  // The index-th item of an array, or the value of the index-th member of an object; None out of range.
  const JsonNode& operator[](size_t index) const { return At(index); }
  const JsonNode& At(size_t index) const;
  // Items of an array or member values of an object, in order; empty for other kinds.
  size_t Count() const { return container_ ? container_->children.size() : 0; }
  std::span<const JsonNode> Items() const;
  // Keys of an object, parallel to Items(); empty for other kinds.
  std::span<const std::string> Keys() const;

  double AsNumber() const;
  float AsFloat() const { return static_cast<float>(AsNumber()); }
  int AsInt() const;
  int64_t AsInt64() const;
  bool AsBool() const;
  std::string AsText() const;

  // Building: Add appends to an array, Set adds or replaces a member of an object (in place). Both
  // turn a None or null node into the container first and do nothing on other kinds.
  void Add(JsonNode item);
  void Set(std::string_view key, JsonNode value);

  // Renames object keys at every depth by exact match, each key once (a->b, b->c does not give c). When
  // a new key meets an existing one, the later value wins in the earlier place, as in parsing.
  void RenameKeys(const std::map<std::string, std::string, std::less<>>& renames);

  std::string ToJsonText() const;
  // The same tree as an nlohmann value, for the strict JSON readers of engine/data.
  nlohmann::ordered_json ToJson() const;

 private:
  friend class JsonTreeParser;

  // Children of an array or object, kept apart so that leaves stay small (charts hold millions).
  struct Container {
    std::vector<JsonNode> children;
    std::vector<std::string> keys;  // objects only, parallel to children
    // Key -> member position, kept for objects with many members so parsing and lookups stay linear;
    // held apart because most objects are small.
    std::unique_ptr<std::unordered_map<std::string, size_t>> index;
  };

  static const JsonNode& NoneNode();
  static JsonNode MakeContainer(Kind kind);
  static std::unique_ptr<Container> CopyContainer(const Container& other);
  void WriteTo(std::string& out) const;
  // Adds a member; an existing key takes the new value in its place.
  void PutMember(std::string key, JsonNode value);
  void RebuildIndex();
  void RenameKeysBelow(const std::unordered_map<std::string_view, const std::string*>& renames);
  int64_t ClampedInteger() const;

  Kind kind_ = Kind::None;
  bool integer_ = false;  // a Number that holds an exact int64 (authored as an integer)
  bool bool_ = false;
  union Number {
    int64_t integer;  // when integer_
    double real;
  } number_{};
  std::string text_;
  std::unique_ptr<Container> container_;  // arrays and objects
};

}  // namespace engine
