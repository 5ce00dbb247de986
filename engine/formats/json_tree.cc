/*
 * Reads lenient JSON into a tree of JsonNode values, and converts, edits and writes such trees.
 * JsonTreeParser walks the text once by recursive descent, accepting bare words, unquoted member
 * names and a trailing comma; its methods return false after recording an error, and ParseDocument
 * turns that into the result. Containers keep their children in order, objects with a parallel
 * list of keys and, once large, a hash index that PutMember and RebuildIndex must keep in step.
 * Lookups that miss return one shared empty node, so they can be chained without checks.
 */
#include "engine/formats/json_tree.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/text/ascii.h"
#include "engine/text/text_case.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

// Objects with more members than this keep a key index.
constexpr size_t kIndexThreshold = 16;
// Below this size every whole number has an exact double, so WriteDouble can print it as an
// integer.
constexpr double kExactIntegerLimit = 9007199254740992.0;  // 2^53

// A quote ends a token too, so a bare word can't run into a string.
bool EndsToken(char c) {
  return IsAsciiBlank(c) || c == ',' || c == ':' || c == '[' || c == ']' || c == '{' || c == '}' || c == '"';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsAsciiBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Only `text` is folded; `lower` has to be given in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (TextCase::ToLowerAscii(text[i]) != lower[i]) return false;
  return true;
}

// When `integer` is set, `value` is the same number as a double, which may be rounded beyond 2^53.
struct ParsedNumber {
  double value = 0;
  std::optional<int64_t> integer;  // set when the text is a plain integer that fits
};

// The number a token or text spells: an optional sign, digits with at most one point (at least one
// digit), an optional exponent. No blanks, no "inf" or "nan", nothing out of the double range.
std::optional<ParsedNumber> ReadNumber(std::string_view text) {
  std::string_view body = text;
  bool negative = false;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  size_t i = 0;
  size_t digits = 0;
  bool point = false;
  // A second point stops the scan and then fails the exponent test below, so "1.2.3" is no number,
  // while "5." and ".5" are. A lone "." fails for want of a digit.
  while (i < body.size() && ((body[i] >= '0' && body[i] <= '9') || (body[i] == '.' && !point))) {
    if (body[i] == '.')
      point = true;
    else
      ++digits;
    ++i;
  }
  if (digits == 0) return std::nullopt;
  const bool plainInteger = !point && i == body.size();
  if (i < body.size()) {
    if (body[i] != 'e' && body[i] != 'E') return std::nullopt;
    size_t j = i + 1;
    if (j < body.size() && (body[j] == '+' || body[j] == '-')) ++j;
    // "1e" and "1e+" are refused: an exponent needs a digit.
    if (j == body.size()) return std::nullopt;
    for (; j < body.size(); ++j)
      if (body[j] < '0' || body[j] > '9') return std::nullopt;
  }

  ParsedNumber number;
  if (plainInteger) {
    uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), magnitude);
    // The negative range reaches one further than the positive: -9223372036854775808 is kept as an
    // integer, 9223372036854775808 falls through and becomes a double.
    constexpr uint64_t kMaxMagnitude = uint64_t{1} << 63;
    if (error == std::errc() && end == body.data() + body.size() &&
        (negative ? magnitude <= kMaxMagnitude : magnitude < kMaxMagnitude)) {
      // Negated while unsigned, because 2^63 itself doesn't fit in an int64_t and negating it
      // there would overflow.
      number.integer =
          negative ? static_cast<int64_t>(uint64_t{0} - magnitude) : static_cast<int64_t>(magnitude);
      number.value = static_cast<double>(*number.integer);
      return number;
    }
  }
  // from_chars takes no '+', so the sign is applied here.
  double magnitude = 0;
  auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), magnitude);
  // A value out of range, such as 1e999, is refused here rather than turned into infinity; as a
  // bare token it then ends up as text.
  if (error != std::errc() || end != body.data() + body.size()) return std::nullopt;
  number.value = negative ? -magnitude : magnitude;
  return number;
}

void WriteDouble(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";  // JSON has no spelling for these
  } else if (value == std::trunc(value) && std::fabs(value) < kExactIntegerLimit) {
    // 3.0 is written as "3", and so reads back as an integer node. Other values get the shortest
    // spelling that reads back as the same double.
    out += std::to_string(static_cast<int64_t>(value));
  } else {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, error == std::errc() ? end : buffer);
  }
}

void WriteString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += kHex[(c >> 4) & 0xF];
          out += kHex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// Copies text and replaces malformed UTF-8 by U+FFFD.
void AppendValidUtf8(std::string& out, std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    // Plain ASCII is copied in whole runs; only other bytes go through the decoder.
    size_t ascii = pos;
    while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
    out.append(text.substr(pos, ascii - pos));
    pos = ascii;
    if (pos == text.size()) break;
    const Utf8Char decoded = Utf8::Decode(text, pos);
    if (decoded.valid)
      out.append(text.substr(pos, decoded.length));
    else
      Utf8::Append(out, 0xFFFD);
    // Moves on by at least one byte, or a decoded length of 0 would loop forever.
    pos += decoded.length ? decoded.length : 1;
  }
}

}  // namespace

// Parses one document and is then used up: the position, node count and error aren't reset. It
// holds a view of the text and a reference to the limits, so both must outlive it.
class JsonTreeParser {
 public:
  JsonTreeParser(std::string_view text, const JsonTreeLimits& limits) : text_(text), limits_(limits) {}

  Result<JsonNode> ParseDocument() {
    // A UTF-8 byte order mark is stepped over.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    SkipBlanks();
    if (pos_ == text_.size()) return Error{"JSON: the text is empty"};
    JsonNode root;
    if (!ParseValue(root, 0)) return Error{std::move(error_)};
    SkipBlanks();
    // Only blanks may follow the root value.
    if (pos_ != text_.size()) return Error{Where("unexpected text after the value")};
    return root;
  }

 private:
  // Keeps the first message, which belongs to the innermost failure, and returns false so that
  // callers can write `return Fail(...)`.
  bool Fail(std::string_view what) {
    if (error_.empty()) error_ = Where(what);
    return false;
  }

  // Counts from the start of the text, which is affordable because it runs only for errors.
  // Columns count bytes, so a two-byte character moves the column by two.
  std::string Where(std::string_view what) const {
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < pos_ && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    return "JSON: " + std::string(what) + " at line " + std::to_string(line) + ", column " +
           std::to_string(column);
  }

  void SkipBlanks() {
    while (pos_ < text_.size() && IsAsciiBlank(text_[pos_])) ++pos_;
  }

  // Counts scalars and containers alike, across the whole document; member names don't count.
  bool CountNode() {
    if (++nodes_ > limits_.maxNodes) return Fail("more than " + std::to_string(limits_.maxNodes) + " values");
    return true;
  }

  // `depth` is the number of containers around this value. With maxDepth 2, [[1]] passes and a
  // third '[' fails; this bounds the recursion as well.
  bool ParseValue(JsonNode& node, int depth) {
    if (!CountNode()) return false;
    SkipBlanks();
    if (pos_ == text_.size()) return Fail("expected a value");
    const char c = text_[pos_];
    if (c == '{' || c == '[') {
      if (depth >= limits_.maxDepth)
        return Fail("nested deeper than " + std::to_string(limits_.maxDepth) + " levels");
      ++pos_;
      return c == '{' ? ParseObject(node, depth + 1) : ParseArray(node, depth + 1);
    }
    if (c == '"') {
      node.kind_ = JsonNode::Kind::Text;
      return ParseString(node.text_);
    }
    const std::string_view token = ReadToken();
    // ReadToken stops at once on a separator or closing bracket. This is where "[1,,2]" fails, at
    // the second comma.
    if (token.empty()) return Fail(std::string("expected a value, found '") + c + "'");
    ClassifyToken(node, token);
    return true;
  }

  // Members and items are gathered on a stack shared by all depths and moved into their container
  // when it closes, so each container is allocated once at its size.
  bool ParseObject(JsonNode& node, int depth) {
    // Everything above these marks belongs to this object, because nested containers shrink the
    // stacks back before they return. Two marks are needed since arrays push values without keys:
    // in [1,{a:2}] the object starts at base 1 but keyBase 0.
    const size_t base = pending_.size();
    const size_t keyBase = pendingKeys_.size();
    for (;;) {
      SkipBlanks();
      if (pos_ == text_.size()) return Fail("unterminated object");
      // Tested at the top of each round, so both {} and a trailing comma as in {a:1,} are
      // accepted.
      if (text_[pos_] == '}') {
        ++pos_;
        break;
      }
      std::string key;
      if (text_[pos_] == '"') {
        if (!ParseString(key)) return false;
      } else {
        const std::string_view token = ReadToken();
        if (token.empty()) return Fail("expected a member name");
        AppendValidUtf8(key, token);
      }
      SkipBlanks();
      if (pos_ == text_.size() || text_[pos_] != ':') return Fail("expected ':' after a member name");
      ++pos_;
      JsonNode value;
      if (!ParseValue(value, depth)) return false;
      // Key and value are pushed only after the value is parsed. Pushed earlier, the value's place
      // would be mixed up with the contents of nested containers.
      pendingKeys_.push_back(std::move(key));
      pending_.push_back(std::move(value));
      if (!ListSeparator('}')) return false;
    }
    node = JsonNode::MakeContainer(JsonNode::Kind::Object);
    JsonNode::Container& members = *node.container_;
    members.children.reserve(pending_.size() - base);
    members.keys.reserve(pending_.size() - base);
    // PutMember settles repeated names: {a:1,b:2,a:3} becomes a:3, b:2, with the last value in the
    // first one's place.
    for (size_t i = 0; base + i < pending_.size(); ++i)
      node.PutMember(std::move(pendingKeys_[keyBase + i]), std::move(pending_[base + i]));
    // Drops the moved-from entries and uncovers those of the enclosing container. A failed parse
    // skips this, as the parser is then finished.
    pending_.resize(base);
    pendingKeys_.resize(keyBase);
    return true;
  }

  bool ParseArray(JsonNode& node, int depth) {
    const size_t base = pending_.size();
    for (;;) {
      SkipBlanks();
      if (pos_ == text_.size()) return Fail("unterminated array");
      if (text_[pos_] == ']') {
        ++pos_;
        break;
      }
      JsonNode item;
      if (!ParseValue(item, depth)) return false;
      pending_.push_back(std::move(item));
      if (!ListSeparator(']')) return false;
    }
    node = JsonNode::MakeContainer(JsonNode::Kind::Array);
    std::vector<JsonNode>& items = node.container_->children;
    // Moved, not copied, so nested trees change owner without being duplicated.
    items.assign(std::make_move_iterator(pending_.begin() + static_cast<std::ptrdiff_t>(base)),
                 std::make_move_iterator(pending_.end()));
    pending_.resize(base);
    return true;
  }

  // After a member or item: a ',' (the closing bracket is read by the loop) or the closing bracket.
  bool ListSeparator(char close) {
    SkipBlanks();
    if (pos_ == text_.size()) return Fail(close == '}' ? "unterminated object" : "unterminated array");
    if (text_[pos_] == ',') {
      ++pos_;
      return true;
    }
    if (text_[pos_] == close) return true;
    return Fail(std::string("expected ',' or '") + close + "'");
  }

  // Returns a view into text_. It is empty, with pos_ unmoved, when the next character already
  // ends a token.
  std::string_view ReadToken() {
    const size_t start = pos_;
    while (pos_ < text_.size() && !EndsToken(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

  // Tries the literals in any letter case, then numbers, and keeps the rest as text: TRUE is a
  // bool, 1.5 a number, abc and nan are text. Quoted strings don't come through here, so "true" in
  // quotes stays text.
  static void ClassifyToken(JsonNode& node, std::string_view token) {
    if (EqualsIgnoringCase(token, "true") || EqualsIgnoringCase(token, "false")) {
      node.kind_ = JsonNode::Kind::Bool;
      node.bool_ = TextCase::ToLowerAscii(token[0]) == 't';
    } else if (EqualsIgnoringCase(token, "null")) {
      node.kind_ = JsonNode::Kind::Null;
    } else if (auto number = ReadNumber(token)) {
      node = number->integer ? JsonNode::MakeInteger(*number->integer) : JsonNode::MakeNumber(number->value);
    } else {
      node.kind_ = JsonNode::Kind::Text;
      AppendValidUtf8(node.text_, token);
    }
  }

  // At the opening quote; reads through the closing one.
  bool ParseString(std::string& out) {
    ++pos_;
    // Start of the stretch not yet copied. Text between escapes is appended in one piece, and raw
    // line breaks inside the quotes are accepted.
    size_t runStart = pos_;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '"') {
        AppendValidUtf8(out, text_.substr(runStart, pos_ - runStart));
        ++pos_;
        return true;
      }
      if (c != '\\') {
        ++pos_;
        continue;
      }
      AppendValidUtf8(out, text_.substr(runStart, pos_ - runStart));
      ++pos_;
      // A backslash as the very last character leaves the string unterminated.
      if (pos_ == text_.size()) break;
      const char escaped = text_[pos_++];
      switch (escaped) {
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u':
          ReadUnicodeEscape(out);
          break;
        default:
          AppendValidUtf8(out, text_.substr(pos_ - 1, 1));  // \" \\ \/ and unknown ones
      }
      runStart = pos_;
    }
    return Fail("unterminated string");
  }

  // Reads four hex digits at `at` without moving pos_, so a caller can look ahead and decide
  // whether to consume them.
  std::optional<char32_t> ReadHex4(size_t at) const {
    if (at + 4 > text_.size()) return std::nullopt;
    char32_t value = 0;
    for (size_t i = at; i < at + 4; ++i) {
      const char h = text_[i];
      int digit;
      if (h >= '0' && h <= '9')
        digit = h - '0';
      else if (h >= 'a' && h <= 'f')
        digit = h - 'a' + 10;
      else if (h >= 'A' && h <= 'F')
        digit = h - 'A' + 10;
      else
        return std::nullopt;
      value = value * 16 + static_cast<char32_t>(digit);
    }
    return value;
  }

  // After "\u". A malformed escape keeps the 'u'; lone surrogates become U+FFFD.
  void ReadUnicodeEscape(std::string& out) {
    const auto unit = ReadHex4(pos_);
    if (!unit) {
      out += 'u';
      return;
    }
    pos_ += 4;
    char32_t codePoint = *unit;
    if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
      const bool pair = pos_ + 1 < text_.size() && text_[pos_] == '\\' && text_[pos_ + 1] == 'u';
      const auto low = pair ? ReadHex4(pos_ + 2) : std::nullopt;
      if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
        codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (*low - 0xDC00);
        pos_ += 6;
      } else {
        codePoint = 0xFFFD;
      }
    } else if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
      codePoint = 0xFFFD;
    }
    Utf8::Append(out, codePoint);
  }

  std::string_view text_;
  const JsonTreeLimits& limits_;
  size_t pos_ = 0;
  size_t nodes_ = 0;
  std::string error_;
  // Member values and items of the containers still open, innermost last, and the keys of the open
  // objects' members.
  std::vector<JsonNode> pending_;
  // Holds no entries for arrays, so its positions differ from those in pending_.
  std::vector<std::string> pendingKeys_;
};

// Copies the whole subtree, so the two trees share no containers. integer_ has to go along with
// number_, as it tells which member of number_ is in use.
JsonNode::JsonNode(const JsonNode& other)
    : kind_(other.kind_),
      integer_(other.integer_),
      bool_(other.bool_),
      number_(other.number_),
      text_(other.text_),
      container_(other.container_ ? CopyContainer(*other.container_) : nullptr) {}

std::unique_ptr<JsonNode::Container> JsonNode::CopyContainer(const Container& other) {
  auto copy = std::make_unique<Container>();
  copy->children = other.children;
  copy->keys = other.keys;
  // The index stores positions, not pointers, and so stays right for the copied children.
  if (other.index) copy->index = std::make_unique<std::unordered_map<std::string, size_t>>(*other.index);
  return copy;
}

JsonNode& JsonNode::operator=(const JsonNode& other) {
  // The copy is complete before the old content is dropped, so a node can be assigned one of its
  // own descendants. The temporary selects move assignment; without that, this line would call
  // itself.
  if (this != &other) *this = JsonNode(other);
  return *this;
}

JsonNode::~JsonNode() = default;

// Refuses oversized text before any parsing starts.
Result<JsonNode> JsonNode::Parse(std::string_view text, const JsonTreeLimits& limits) {
  if (text.size() > limits.maxBytes)
    return Error{"JSON: the text has " + std::to_string(text.size()) + " bytes, more than the " +
                 std::to_string(limits.maxBytes) + " allowed"};
  return JsonTreeParser(text, limits).ParseDocument();
}

JsonNode JsonNode::MakeNull() {
  JsonNode node;
  node.kind_ = Kind::Null;
  return node;
}

JsonNode JsonNode::MakeBool(bool value) {
  JsonNode node;
  node.kind_ = Kind::Bool;
  node.bool_ = value;
  return node;
}

JsonNode JsonNode::MakeNumber(double value) {
  JsonNode node;
  node.kind_ = Kind::Number;
  node.number_.real = value;
  return node;
}

// Kept as an int64_t beside the double form, so that values beyond 2^53 stay exact when read or
// written.
JsonNode JsonNode::MakeInteger(int64_t value) {
  JsonNode node;
  node.kind_ = Kind::Number;
  node.integer_ = true;
  node.number_.integer = value;
  return node;
}

JsonNode JsonNode::MakeText(std::string value) {
  JsonNode node;
  node.kind_ = Kind::Text;
  node.text_ = std::move(value);
  return node;
}

// Member and PutMember use container_ unchecked for objects, so a node of a container kind must be
// made with one, even when empty.
JsonNode JsonNode::MakeContainer(Kind kind) {
  JsonNode node;
  node.kind_ = kind;
  node.container_ = std::make_unique<Container>();
  return node;
}

JsonNode JsonNode::MakeArray() {
  return MakeContainer(Kind::Array);
}

JsonNode JsonNode::MakeObject() {
  return MakeContainer(Kind::Object);
}

// For an object these are the member values, in the same order as Keys(). The span is valid only
// until the children change.
std::span<const JsonNode> JsonNode::Items() const {
  return container_ ? std::span<const JsonNode>(container_->children) : std::span<const JsonNode>();
}

// Empty for arrays, whose items have no keys.
std::span<const std::string> JsonNode::Keys() const {
  return container_ ? std::span<const std::string>(container_->keys) : std::span<const std::string>();
}

// The one node that stands for "not there". HasMember recognises it by address, so lookups that
// miss must return this very object and not a copy.
const JsonNode& JsonNode::NoneNode() {
  static const JsonNode none;
  return none;
}

// Works on a node of any kind: Member("a").Member("b") gives the empty node when either step
// misses.
const JsonNode& JsonNode::Member(std::string_view key) const {
  if (kind_ != Kind::Object) return NoneNode();
  const Container& c = *container_;
  // Small objects are scanned, larger ones looked up by hash; both give the same member because
  // keys are unique.
  if (c.index) {
    auto it = c.index->find(std::string(key));
    return it == c.index->end() ? NoneNode() : c.children[it->second];
  }
  for (size_t i = 0; i < c.keys.size(); ++i)
    if (c.keys[i] == key) return c.children[i];
  return NoneNode();
}

// Compares addresses, not kinds, so a member whose value is null counts as present.
bool JsonNode::HasMember(std::string_view key) const {
  return &Member(key) != &NoneNode();
}

// Also reaches an object's values by position.
const JsonNode& JsonNode::At(size_t index) const {
  return index < Count() ? container_->children[index] : NoneNode();
}

int64_t JsonNode::ClampedInteger() const {
  // Returned directly, since the way through a double would round large integers.
  if (kind_ == Kind::Number && integer_) return number_.integer;
  const double value = std::trunc(AsNumber());
  // The largest int64_t, 2^63 - 1, has no exact double, so the upper test is >= 2^63. The lower
  // limit -2^63 is exact and fits, hence the strict comparison. 1e30 gives the maximum and -2.7
  // gives -2.
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (value >= kLimit) return std::numeric_limits<int64_t>::max();
  if (value < -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

double JsonNode::AsNumber() const {
  switch (kind_) {
    case Kind::Number:
      return integer_ ? static_cast<double>(number_.integer) : number_.real;
    case Kind::Bool:
      return bool_ ? 1 : 0;
    case Kind::Text: {
      // Blanks around the number are allowed, but all of the remaining text must be numeric: " 12
      // " is 12 and "12px" is 0.
      const auto number = ReadNumber(Trim(text_));
      return number ? number->value : 0;
    }
    default:
      return 0;
  }
}

int64_t JsonNode::AsInt64() const {
  return ClampedInteger();
}

// Narrowed by clamping rather than by dropping high bits: 3000000000 becomes 2147483647 where int
// has 32 bits.
int JsonNode::AsInt() const {
  const int64_t value = ClampedInteger();
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

bool JsonNode::AsBool() const {
  switch (kind_) {
    case Kind::Bool:
      return bool_;
    case Kind::Number:
      return integer_ ? number_.integer != 0 : number_.real != 0;
    case Kind::Text: {
      const std::string_view trimmed = Trim(text_);
      // "false" in any letter case, also between blanks, is the only non-empty text that reads as
      // false. "0" and "no" are therefore true.
      if (EqualsIgnoringCase(trimmed, "false")) return false;
      return !text_.empty();
    }
    case Kind::Array:
    case Kind::Object:
      return Count() > 0;
    default:
      return false;
  }
}

std::string JsonNode::AsText() const {
  switch (kind_) {
    case Kind::Text:
      return text_;
    case Kind::Bool:
      return bool_ ? "true" : "false";
    case Kind::Number: {
      std::string out;
      // Uses the writer, so the text matches what the number looks like in JSON.
      WriteTo(out);
      return out;
    }
    // Null and containers give empty text; ToJsonText is the way to spell those out.
    default:
      return {};
  }
}

void JsonNode::Add(JsonNode item) {
  // An empty or null node becomes an array on the first Add. On scalars and objects the call has
  // no effect.
  if (kind_ == Kind::None || kind_ == Kind::Null) *this = MakeArray();
  if (kind_ == Kind::Array) container_->children.push_back(std::move(item));
}

void JsonNode::Set(std::string_view key, JsonNode value) {
  // As in Add, an empty or null node becomes the container it needs; arrays and scalars are left
  // unchanged.
  if (kind_ == Kind::None || kind_ == Kind::Null) *this = MakeObject();
  if (kind_ == Kind::Object) PutMember(std::string(key), std::move(value));
}

// Replaces the value of an existing key in place, or appends a new member. This keeps keys unique
// and keys and children the same length; the node must be an object with a container.
void JsonNode::PutMember(std::string key, JsonNode value) {
  Container& c = *container_;
  if (c.index) {
    // keys.size() is the position the new member is about to get, so this has to come before the
    // push_back below. The index takes a copy of the key, which is still needed for `keys`.
    auto [it, added] = c.index->try_emplace(key, c.keys.size());
    if (!added) {
      c.children[it->second] = std::move(value);
      return;
    }
  } else {
    for (size_t i = 0; i < c.keys.size(); ++i) {
      if (c.keys[i] == key) {
        c.children[i] = std::move(value);
        return;
      }
    }
  }
  c.keys.push_back(std::move(key));
  c.children.push_back(std::move(value));
  // The 17th member brings the index into being; from then on the branch above keeps it up to
  // date.
  if (!c.index && c.keys.size() > kIndexThreshold) RebuildIndex();
}

void JsonNode::RebuildIndex() {
  Container& c = *container_;
  c.index.reset();
  if (c.keys.size() <= kIndexThreshold) return;
  c.index = std::make_unique<std::unordered_map<std::string, size_t>>();
  // emplace keeps the first position of a repeated key, which leaves the index smaller than
  // `keys`. RenameKeysBelow uses that to detect clashes.
  for (size_t i = 0; i < c.keys.size(); ++i) c.index->emplace(c.keys[i], i);
}

void JsonNode::RenameKeys(const std::map<std::string, std::string, std::less<>>& renames) {
  if (renames.empty()) return;
  // Hashed once for the whole tree: trees of abbreviated keys look up every key they hold.
  std::unordered_map<std::string_view, const std::string*> lookup;
  // The views and pointers refer into `renames`, which outlives the walk.
  for (const auto& [from, to] : renames) lookup.emplace(from, &to);
  RenameKeysBelow(lookup);
}

// Renames the whole subtree, children first, passing through arrays as well. Each key is looked up
// once, so with a to b and b to c, a key "a" ends as "b".
void JsonNode::RenameKeysBelow(const std::unordered_map<std::string_view, const std::string*>& renames) {
  if (!container_) return;
  for (JsonNode& child : container_->children) child.RenameKeysBelow(renames);
  if (kind_ != Kind::Object) return;
  std::vector<std::string>& keys = container_->keys;
  bool renamed = false;
  for (std::string& key : keys) {
    auto rename = renames.find(key);
    if (rename == renames.end()) continue;
    key = *rename->second;
    renamed = true;
  }
  // Unchanged keys leave the index valid, so nothing needs rebuilding.
  if (!renamed) return;
  // Renamed in place; only when a new key meets another one are the members put again in order, as
  // parsing puts them.
  bool clash = false;
  // Objects this small have no index to refresh, and comparing pairs takes at most 16 * 15 / 2 =
  // 120 tests.
  if (keys.size() <= kIndexThreshold) {
    for (size_t i = 0; i < keys.size() && !clash; ++i)
      for (size_t j = 0; j < i && !clash; ++j) clash = keys[i] == keys[j];
  } else {
    // Needed even without a clash, because the old index still holds the old names.
    RebuildIndex();
    clash = container_->index->size() != keys.size();
  }
  if (!clash) return;
  std::vector<std::string> oldKeys = std::move(keys);
  std::vector<JsonNode> values = std::move(container_->children);
  // Starts with a fresh container, and so without the index just built. With a renamed to b,
  // {a:1,b:2} is put back as {b:2}: the later value wins.
  container_ = std::make_unique<Container>();
  for (size_t i = 0; i < oldKeys.size(); ++i) PutMember(std::move(oldKeys[i]), std::move(values[i]));
}

// Appends compact JSON, without blanks, to one string shared by the whole recursion. An empty node
// is written as null.
void JsonNode::WriteTo(std::string& out) const {
  switch (kind_) {
    case Kind::None:
    case Kind::Null:
      out += "null";
      break;
    case Kind::Bool:
      out += bool_ ? "true" : "false";
      break;
    case Kind::Number:
      if (integer_)
        out += std::to_string(number_.integer);
      else
        WriteDouble(out, number_.real);
      break;
    case Kind::Text:
      WriteString(out, text_);
      break;
    case Kind::Array:
      out += '[';
      for (size_t i = 0; i < Count(); ++i) {
        if (i) out += ',';
        container_->children[i].WriteTo(out);
      }
      out += ']';
      break;
    case Kind::Object:
      out += '{';
      for (size_t i = 0; i < Count(); ++i) {
        if (i) out += ',';
        WriteString(out, container_->keys[i]);
        out += ':';
        container_->children[i].WriteTo(out);
      }
      out += '}';
      break;
  }
}

std::string JsonNode::ToJsonText() const {
  std::string out;
  WriteTo(out);
  return out;
}

nlohmann::ordered_json JsonNode::ToJson() const {
  switch (kind_) {
    case Kind::Bool:
      return bool_;
    case Kind::Number:
      if (integer_) return number_.integer;
      // Infinity and NaN become null, as they do in WriteTo.
      return std::isfinite(number_.real) ? nlohmann::ordered_json(number_.real) : nlohmann::ordered_json();
    case Kind::Text:
      return text_;
    case Kind::Array: {
      nlohmann::ordered_json array = nlohmann::ordered_json::array();
      for (const JsonNode& child : Items()) array.push_back(child.ToJson());
      return array;
    }
    case Kind::Object: {
      nlohmann::ordered_json object = nlohmann::ordered_json::object();
      // Ordered_json keeps insertion order, so members come out in the order they have here.
      for (size_t i = 0; i < Count(); ++i) object[container_->keys[i]] = container_->children[i].ToJson();
      return object;
    }
    default:
      return nullptr;
  }
}

}  // namespace engine
