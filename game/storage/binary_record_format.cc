/*
 * Stores a described record or list as a .NET-style binary record stream and reads it back. Writer
 * walks the value through its type description and emits nested records with object ids. Reading
 * has two stages: Parser turns the bytes into a table of plain objects keyed by id, without
 * knowing the wanted type, and Filler then walks that type and copies values out of the table by
 * class and member name. Writer and Parser must agree on the byte order of each record. Limits on
 * depth, objects, values and text size bound the work of reading.
 */
#include "game/storage/binary_record_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace tapline {
namespace {

using engine::Error;
using engine::Status;
using engine::ValueKind;
using engine::ValueType;

// Record kinds of the stream.
enum : uint8_t {
  // These numbers are the bytes in the stream; changing one makes existing files unreadable.
  kHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kBinaryObjectString = 6,
  kMemberPrimitiveTyped = 8,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kArraySinglePrimitive = 15,
  kArraySingleObject = 16,
  kArraySingleString = 17,
};

// Member types.
enum : uint8_t {
  // ClassDescription refuses type bytes above kPrimitiveArrayType, so that one has to stay the
  // highest.
  kPrimitiveType = 0,
  kStringType = 1,
  kObjectType = 2,
  kSystemClassType = 3,
  kClassType = 4,
  kObjectArrayType = 5,
  kStringArrayType = 6,
  kPrimitiveArrayType = 7,
};

// Primitive types.
enum : uint8_t { kBoolean = 1, kDouble = 6, kInt32 = 8, kInt64 = 9, kSingle = 11 };

// Part of the class name of a list of own types, as in List`1[[Name, Tapline]]. Filler compares
// these names exactly, so a new library name would stop it from reading such lists in existing
// files.
constexpr std::string_view kLibraryName = "Tapline";
constexpr std::string_view kSystemLibraryName = "mscorlib";
constexpr std::string_view kListClassName = "System.Collections.Generic.List`1";
constexpr std::string_view kEnumValueMember = "value__";
// The root object and the library take ids 1 and 2, so Writer numbers the other objects from 3.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;

// Values of these kinds are written in place, without a record kind or an object id. An enum is
// not among them: it is stored as a class with one integer member.
bool IsPrimitiveKind(ValueKind kind) {
  return kind == ValueKind::Int || kind == ValueKind::Int64 || kind == ValueKind::Float ||
         kind == ValueKind::Double || kind == ValueKind::Bool;
}

// The default stands for Bool, so callers check IsPrimitiveKind first.
uint8_t PrimitiveOf(ValueKind kind) {
  switch (kind) {
    case ValueKind::Int:
      return kInt32;
    case ValueKind::Int64:
      return kInt64;
    case ValueKind::Float:
      return kSingle;
    case ValueKind::Double:
      return kDouble;
    default:
      return kBoolean;
  }
}

// The class name a value type has in the stream.
std::string StreamName(const ValueType& type);

// Calls StreamName, which calls back for list elements, so nested lists nest their names. A list
// of int gives System.Collections.Generic.List`1[[System.Int32, mscorlib]].
std::string QualifiedName(const ValueType& type) {
  const bool own = type.kind == ValueKind::Record || type.kind == ValueKind::Enum;
  return StreamName(type) + ", " + std::string(own ? kLibraryName : kSystemLibraryName);
}

std::string StreamName(const ValueType& type) {
  switch (type.kind) {
    case ValueKind::Int:
      return "System.Int32";
    case ValueKind::Int64:
      return "System.Int64";
    case ValueKind::Float:
      return "System.Single";
    case ValueKind::Double:
      return "System.Double";
    case ValueKind::Bool:
      return "System.Boolean";
    case ValueKind::String:
      return "System.String";
    case ValueKind::List:
      return std::string(kListClassName) + "[[" + QualifiedName(*type.element) + "]]";
    case ValueKind::Record:
      return type.record().name;
    default:
      return type.name;
  }
}

// Which of the later fields count depends on binaryType, as noted at each; ClassHeader writes just
// those, and ClassDescription reads just those.
struct MemberType {
  uint8_t binaryType = kObjectType;
  uint8_t primitive = 0;  // kPrimitiveType, kPrimitiveArrayType
  std::string className;  // kSystemClassType, kClassType
  int32_t libraryId = 0;  // kClassType
};

bool Supported(ValueKind kind) {
  return IsPrimitiveKind(kind) || kind == ValueKind::String || kind == ValueKind::Enum ||
         kind == ValueKind::Record || kind == ValueKind::List;
}

Error UnsupportedMember(const ValueType& type) {
  return Error{"cannot store a member of type " + type.name + " in a record file"};
}

// ---------------------------------------------------------------------------------------------------
// Writing

class Writer {
 public:
  // Writes the header with root id, header id and version 1.0, then the library, the root object
  // with all it contains, and the end mark. The buffer is moved out at the end, so a Writer serves
  // one run.
  engine::Result<std::vector<uint8_t>> Run(const void* value, const ValueType& type) {
    if (type.kind != ValueKind::Record && type.kind != ValueKind::List)
      return Error{"a record file holds a record or a list, not " + type.name};
    Byte(kHeader);
    Int32(kRootId);
    Int32(-1);
    Int32(1);
    Int32(0);
    Byte(kBinaryLibrary);
    Int32(kLibraryId);
    String(kLibraryName);
    if (Status root = Object(kRootId, value, type, 0); !root) return Error{root.ErrorMessage()};
    Byte(kMessageEnd);
    return std::move(bytes_);
  }

 private:
  int32_t NextId() { return nextId_++; }

  void Byte(uint8_t value) { bytes_.push_back(value); }
  template <class T>
  void Raw(T value) {
    // The stream is little-endian; on a big-endian host the bytes go out reversed.
    const auto bits = std::bit_cast<std::array<uint8_t, sizeof(T)>>(value);
    if constexpr (std::endian::native == std::endian::little) {
      bytes_.insert(bytes_.end(), bits.begin(), bits.end());
    } else {
      bytes_.insert(bytes_.end(), bits.rbegin(), bits.rend());
    }
  }
  void Int32(int32_t value) { Raw(value); }
  void String(std::string_view text) {
    uint32_t length = static_cast<uint32_t>(text.size());
    // Seven bits a byte, lowest first, with the high bit set while more follow: 300 is written as
    // 0xAC 0x02. The loop body runs at least once, so an empty text still gets its zero length
    // byte.
    do {
      uint8_t part = length & 0x7f;
      length >>= 7;
      Byte(length ? part | 0x80 : part);
    } while (length);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
  }

  // The declared type of a class member. Enums and records share the last case: both are classes
  // of the own library, so they carry its id.
  static MemberType MemberTypeOf(const ValueType& type) {
    if (IsPrimitiveKind(type.kind)) return {kPrimitiveType, PrimitiveOf(type.kind), {}, 0};
    if (type.kind == ValueKind::String) return {kStringType, 0, {}, 0};
    if (type.kind == ValueKind::List) return {kSystemClassType, 0, StreamName(type), 0};
    return {kClassType, 0, StreamName(type), kLibraryId};
  }

  // The declared type of a list's `_items` member; arrays of enums, records and lists all count as
  // object arrays.
  static MemberType ItemsTypeOf(const ValueType& element) {
    if (IsPrimitiveKind(element.kind)) return {kPrimitiveArrayType, PrimitiveOf(element.kind), {}, 0};
    if (element.kind == ValueKind::String) return {kStringArrayType, 0, {}, 0};
    return {kObjectArrayType, 0, {}, 0};
  }

  // A class record: the full description the first time a class appears, a reference to it after that.
  void ClassHeader(int32_t id, const std::string& className, bool ownLibrary,
                   const std::vector<std::string>& names, const std::vector<MemberType>& types) {
    // Classes are known by name alone, so one name must always mean the same members. In a list of
    // three records the first carries the description; the other two start with just 9 bytes: the
    // kind, their own id and the id of the first.
    if (auto known = classIds_.find(className); known != classIds_.end()) {
      Byte(kClassWithId);
      Int32(id);
      Int32(known->second);
      return;
    }
    // Entered before the members are written, so a nested object of the same class already finds
    // it.
    classIds_.emplace(className, id);
    Byte(ownLibrary ? kClassWithMembersAndTypes : kSystemClassWithMembersAndTypes);
    Int32(id);
    String(className);
    Int32(static_cast<int32_t>(names.size()));
    for (const std::string& name : names) String(name);
    // All type bytes come first and the extra details follow in a second pass; ClassDescription
    // reads in the same order.
    for (const MemberType& type : types) Byte(type.binaryType);
    for (const MemberType& type : types) {
      if (type.binaryType == kPrimitiveType || type.binaryType == kPrimitiveArrayType) Byte(type.primitive);
      if (type.binaryType == kSystemClassType || type.binaryType == kClassType) String(type.className);
      if (type.binaryType == kClassType) Int32(type.libraryId);
    }
    // System classes have no library id here, and Parser tells the two cases apart by the record
    // kind.
    if (ownLibrary) Int32(kLibraryId);
  }

  void Primitive(const void* value, ValueKind kind) {
    switch (kind) {
      case ValueKind::Int:
        return Raw(static_cast<int32_t>(*static_cast<const int*>(value)));
      case ValueKind::Int64:
        return Raw(*static_cast<const int64_t*>(value));
      case ValueKind::Float:
        return Raw(*static_cast<const float*>(value));
      case ValueKind::Double:
        return Raw(*static_cast<const double*>(value));
      default:
        return Byte(*static_cast<const bool*>(value) ? 1 : 0);
    }
  }

  // A primitive is bare bytes whose type is known from the class description. Anything else
  // becomes an object with a new id, one level deeper.
  Status Member(const void* value, const ValueType& type, int depth) {
    if (IsPrimitiveKind(type.kind)) {
      Primitive(value, type.kind);
      return engine::OkStatus();
    }
    return Object(NextId(), value, type, depth + 1);
  }

  Status Object(int32_t id, const void* value, const ValueType& type, int depth) {
    // Also bounds the recursion through Member, Record and List.
    if (depth > BinaryRecordFormat::kMaxDepth) return Error{"record nested too deeply to store"};
    switch (type.kind) {
      case ValueKind::String:
        Byte(kBinaryObjectString);
        Int32(id);
        String(*static_cast<const std::string*>(value));
        return engine::OkStatus();
      case ValueKind::Enum:
        // An enum is a class whose one member, `value__`, holds the number as 32 bits.
        ClassHeader(id, StreamName(type), true, {std::string(kEnumValueMember)},
                    {{kPrimitiveType, kInt32, {}, 0}});
        Int32(static_cast<int32_t>(type.getInteger(value)));
        return engine::OkStatus();
      case ValueKind::Record:
        return Record(id, value, type, depth);
      case ValueKind::List:
        return List(id, value, type, depth);
      default:
        return UnsupportedMember(type);
    }
  }

  Status Record(int32_t id, const void* value, const ValueType& type, int depth) {
    const engine::RecordType& record = type.record();
    std::vector<std::string> names;
    std::vector<MemberType> types;
    for (const engine::RecordField& field : record.fields) {
      // Checked for all fields before ClassHeader, so no description is written for a record that
      // cannot be stored.
      if (!Supported(field.type->kind)) return UnsupportedMember(*field.type);
      names.push_back(field.name);
      types.push_back(MemberTypeOf(*field.type));
    }
    ClassHeader(id, record.name, true, names, types);
    void* self = const_cast<void*>(value);  // the field accessors take a mutable owner; nothing is written
    // Values carry no names, so they must follow in the same field order as the description above.
    for (const engine::RecordField& field : record.fields)
      if (Status s = Member(field.address(self), *field.type, depth); !s) return s;
    return engine::OkStatus();
  }

  // A list is a class with three members, whose values follow in the described order. For {7, 8}
  // that is an array record with 7 and 8, then `_size` 2, then `_version` 0.
  Status List(int32_t id, const void* value, const ValueType& type, int depth) {
    const ValueType& element = *type.element;
    if (!Supported(element.kind)) return UnsupportedMember(element);
    const size_t count = type.size(value);
    ClassHeader(id, StreamName(type), false, {"_items", "_size", "_version"},
                {ItemsTypeOf(element), {kPrimitiveType, kInt32, {}, 0}, {kPrimitiveType, kInt32, {}, 0}});
    void* self = const_cast<void*>(value);
    const int32_t itemsId = NextId();
    if (IsPrimitiveKind(element.kind)) {
      // The element type is given once for the whole array and the items follow as bare values; in
      // the other branch each item is an object with its own id.
      Byte(kArraySinglePrimitive);
      Int32(itemsId);
      Int32(static_cast<int32_t>(count));
      Byte(PrimitiveOf(element.kind));
      for (size_t i = 0; i < count; ++i) Primitive(type.at(self, i), element.kind);
    } else {
      Byte(element.kind == ValueKind::String ? kArraySingleString : kArraySingleObject);
      Int32(itemsId);
      Int32(static_cast<int32_t>(count));
      for (size_t i = 0; i < count; ++i)
        if (Status s = Object(NextId(), type.at(self, i), element, depth + 1); !s) return s;
    }
    // `_size` equals the array length here. Filler skips `_version`, so a constant is enough.
    Int32(static_cast<int32_t>(count));
    Int32(0);
    return engine::OkStatus();
  }

  std::vector<uint8_t> bytes_;
  int32_t nextId_ = kLibraryId + 1;
  std::unordered_map<std::string, int32_t> classIds_;
};

// ---------------------------------------------------------------------------------------------------
// Reading: records into plain data first

using Scalar = std::variant<bool, int32_t, int64_t, float, double>;
// Names an object by id without saying that it exists; Filler looks it up after the whole stream
// is parsed.
struct Reference {
  int32_t id;
};
using Value = std::variant<std::monostate, Scalar, Reference>;  // monostate: null

// Shared by the objects of a class. `members` and `types` have equal length, and entry i of both
// describes the same member.
struct ClassInfo {
  std::string name;
  std::vector<std::string> members;
  std::vector<MemberType> types;
};
// values[i] belongs to info->members[i]; Class adds the object to the table only once all its
// values are read.
struct ClassObject {
  std::shared_ptr<const ClassInfo> info;
  std::vector<Value> values;
};
struct StringObject {
  std::string text;
};
struct ArrayObject {
  std::vector<Value> items;
};
using StreamObject = std::variant<ClassObject, StringObject, ArrayObject>;

// Reads from the caller's bytes without copying them, so they must stay alive during Run. Each
// object goes into one table by id, and whatever contains it keeps a Reference.
class Parser {
 public:
  explicit Parser(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  Status Run() {
    uint8_t kind = 0;
    int32_t root = 0, headerId = 0, major = 0, minor = 0;
    if (!U8(kind) || kind != kHeader || !I32(root) || !I32(headerId) || !I32(major) || !I32(minor) ||
        major != 1 || minor != 0)
      return Fail("not a record stream");
    root_ = root;
    // Takes top-level records until the end mark. Their direct value can be dropped because
    // objects are already in the table; bytes after the end mark are not looked at.
    for (;;) {
      if (!U8(kind)) return Fail("cut short");
      if (kind == kMessageEnd) break;
      if (kind == kBinaryLibrary) {
        if (Status s = Library(); !s) return s;
        continue;
      }
      Value ignored;
      if (Status s = RecordOfKind(kind, 0, ignored); !s) return s;
    }
    // The root may stand anywhere among the records, so this can be checked only at the end.
    if (!objects_.contains(root_)) return Fail("no root object");
    return engine::OkStatus();
  }

  int32_t Root() const { return root_; }
  const StreamObject* Find(int32_t id) const {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : &it->second;
  }

 private:
  static Status Fail(std::string_view why) { return Error{"unreadable record file: " + std::string(why)}; }

  // pos_ moves only after a length check, so it never passes the end and this cannot wrap.
  size_t Remaining() const { return bytes_.size() - pos_; }
  bool Take(void* out, size_t size) {
    if (Remaining() < size) return false;
    std::memcpy(out, bytes_.data() + pos_, size);
    pos_ += size;
    return true;
  }
  template <class T>
  bool Raw(T& out) {
    std::array<uint8_t, sizeof(T)> bits;
    if (!Take(bits.data(), bits.size())) return false;
    if constexpr (std::endian::native != std::endian::little) std::reverse(bits.begin(), bits.end());
    out = std::bit_cast<T>(bits);
    return true;
  }
  bool U8(uint8_t& out) { return Raw(out); }
  bool I32(int32_t& out) { return Raw(out); }
  bool String(std::string& out) {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      uint8_t part = 0;
      // Allows shifts 0 to 28, thus five length bytes; a sixth fails. 0xAC 0x02 gives 44 + 2 * 128
      // = 300.
      if (shift > 28 || !U8(part)) return false;
      length |= static_cast<uint32_t>(part & 0x7f) << shift;
      if (!(part & 0x80)) break;
    }
    // Compared with what is left before the text is allocated.
    if (length > Remaining()) return false;
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return true;
  }
  // A count of items that each take at least `itemSize` bytes, so a hostile count cannot make a large
  // allocation out of a small stream.
  bool Count(int32_t& out, size_t itemSize) {
    // With 10 bytes left and items of 2 bytes, counts 0 to 5 pass. The sign is tested before the
    // cast, which would turn -1 into a huge size.
    return I32(out) && out >= 0 && static_cast<size_t>(out) <= Remaining() / itemSize;
  }
  // Takes `count` values from the stream's allowance before they are allocated: the per-array bounds
  // alone would let each of many arrays claim what the rest of the stream could hold.
  bool Claim(size_t count) {
    // Compared before subtracting, as the unsigned rest would wrap. A claim is never given back.
    if (count > valuesLeft_) return false;
    valuesLeft_ -= count;
    return true;
  }

  // The id and name are read to move past them and then dropped; classes are matched by name, not
  // by library.
  Status Library() {
    int32_t id = 0;
    std::string name;
    if (!I32(id) || !String(name)) return Fail("cut short");
    return engine::OkStatus();
  }

  // Ids must be unique, or a Reference would be ambiguous. An object is added after its members,
  // so nested objects enter the table before the one that holds them.
  Status AddObject(int32_t id, StreamObject object) {
    if (objects_.size() >= BinaryRecordFormat::kMaxObjects) return Fail("too many objects");
    if (!objects_.emplace(id, std::move(object)).second) return Fail("an object id repeats");
    return engine::OkStatus();
  }

  // The local variable's type decides which alternative the Scalar holds, and Filler later asks
  // for exactly that one. A Bool is true for any byte other than 0; unknown type codes fail.
  bool ScalarOf(uint8_t primitive, Scalar& out) {
    switch (primitive) {
      case kBoolean: {
        uint8_t v = 0;
        if (!U8(v)) return false;
        out = v != 0;
        return true;
      }
      case kInt32: {
        int32_t v = 0;
        if (!Raw(v)) return false;
        out = v;
        return true;
      }
      case kInt64: {
        int64_t v = 0;
        if (!Raw(v)) return false;
        out = v;
        return true;
      }
      case kSingle: {
        float v = 0;
        if (!Raw(v)) return false;
        out = v;
        return true;
      }
      case kDouble: {
        double v = 0;
        if (!Raw(v)) return false;
        out = v;
        return true;
      }
      default:
        return false;
    }
  }

  // Never 0, so Array can divide by it. Unknown codes also give 8, and ScalarOf refuses them at
  // the first item.
  static size_t PrimitiveSize(uint8_t primitive) {
    switch (primitive) {
      case kBoolean:
        return 1;
      case kInt32:
      case kSingle:
        return 4;
      default:
        return 8;
    }
  }

  Status ClassDescription(ClassInfo& info, int32_t& id) {
    int32_t count = 0;
    // Each member needs at least 2 bytes, one for its name's length and one for its type.
    if (!I32(id) || !String(info.name) || !Count(count, 2)) return Fail("bad class record");
    if (!Claim(count)) return Fail("too many values");
    info.members.resize(count);
    info.types.resize(count);
    for (std::string& member : info.members)
      if (!String(member)) return Fail("bad member name");
    for (MemberType& type : info.types)
      if (!U8(type.binaryType) || type.binaryType > kPrimitiveArrayType) return Fail("bad member type");
    // A second pass, because the details follow after all the type bytes, as ClassHeader writes
    // them.
    for (MemberType& type : info.types) {
      const uint8_t b = type.binaryType;
      if ((b == kPrimitiveType || b == kPrimitiveArrayType) && !U8(type.primitive)) return Fail("cut short");
      if ((b == kSystemClassType || b == kClassType) && !String(type.className)) return Fail("cut short");
      if (b == kClassType && !I32(type.libraryId)) return Fail("cut short");
    }
    return engine::OkStatus();
  }

  // Reads the member values of one object, whether its description came just before or was named
  // by id. Each object claims its values anew, since a reused description still needs fresh room
  // for them.
  Status Class(int32_t id, std::shared_ptr<const ClassInfo> info, int depth, Value& out) {
    // Registered first: members may be objects of the same class that refer back to this description.
    classInfos_.emplace(id, info);
    // Each member value takes at least a byte.
    if (info->types.size() > Remaining() || !Claim(info->types.size())) return Fail("too many values");
    ClassObject object{info, {}};
    object.values.reserve(info->types.size());
    for (const MemberType& type : info->types) {
      Value value;
      // Primitives have no kind byte. Other members are full records whose own kind decides what
      // is read; the declared type is not compared here, and Filler checks the result.
      if (type.binaryType == kPrimitiveType) {
        Scalar scalar;
        if (!ScalarOf(type.primitive, scalar)) return Fail("bad primitive member");
        value = scalar;
      } else if (Status s = NestedRecord(depth + 1, value); !s) {
        return s;
      }
      object.values.push_back(value);
    }
    // The same form as a reference record, so Filler resolves nested and referenced objects alike.
    out = Reference{id};
    return AddObject(id, std::move(object));
  }

  Status NestedRecord(int depth, Value& out) {
    uint8_t kind = 0;
    // Library records may stand before a nested record. They are skipped in a loop, so a long run
    // of them adds no recursion.
    do {
      if (!U8(kind)) return Fail("cut short");
      if (kind == kBinaryLibrary)
        if (Status s = Library(); !s) return s;
    } while (kind == kBinaryLibrary);
    return RecordOfKind(kind, depth, out);
  }

  Status Array(uint8_t kind, int depth, Value& out) {
    int32_t id = 0;
    if (!I32(id)) return Fail("cut short");
    ArrayObject array;
    int32_t length = 0;
    if (kind == kArraySinglePrimitive) {
      uint8_t primitive = 0;
      if (!I32(length) || length < 0 || !U8(primitive)) return Fail("bad array");
      // With 20 bytes left, up to 5 Int32 or 2 Int64 items pass.
      if (static_cast<size_t>(length) > Remaining() / PrimitiveSize(primitive))
        return Fail("bad array length");
      if (!Claim(length)) return Fail("too many values");
      array.items.reserve(length);
      for (int32_t i = 0; i < length; ++i) {
        Scalar scalar;
        if (!ScalarOf(primitive, scalar)) return Fail("bad primitive item");
        array.items.emplace_back(scalar);
      }
    } else {
      if (!Count(length, 1)) return Fail("bad array length");
      if (!Claim(length)) return Fail("too many values");
      array.items.reserve(length);
      while (static_cast<int32_t>(array.items.size()) < length) {
        uint8_t item = 0;
        if (!U8(item)) return Fail("cut short");
        // One record can stand for a run of nulls, its length given in 32 bits or in a single
        // byte.
        if (item == kObjectNullMultiple || item == kObjectNullMultiple256) {
          int32_t nulls = 0;
          uint8_t small = 0;
          if (item == kObjectNullMultiple ? !I32(nulls) : !U8(small)) return Fail("cut short");
          if (item == kObjectNullMultiple256) nulls = small;
          // With length 4 and one item read, a run may be 1 to 3. A run of 0 is refused, so each
          // run moves the loop forward.
          if (nulls < 1 || nulls > length - static_cast<int32_t>(array.items.size()))
            return Fail("bad nulls");
          // A default Value is null, so growing the vector adds the nulls.
          array.items.resize(array.items.size() + nulls);
          continue;
        }
        // Items count as deep as their array, as a list's items count one below the list when written.
        Value value;
        if (item == kBinaryLibrary) {
          if (Status s = Library(); !s) return s;
          if (Status s = NestedRecord(depth, value); !s) return s;
        } else if (Status s = RecordOfKind(item, depth, value); !s) {
          return s;
        }
        array.items.push_back(value);
      }
    }
    out = Reference{id};
    return AddObject(id, std::move(array));
  }

  // Reads what follows a kind byte that the caller has taken. `out` becomes null, a scalar or a
  // Reference, while objects themselves go into the table. The depth check comes first because
  // Class and Array call back into this method.
  Status RecordOfKind(uint8_t kind, int depth, Value& out) {
    if (depth > BinaryRecordFormat::kMaxDepth) return Fail("nested too deeply");
    switch (kind) {
      case kClassWithId: {
        int32_t id = 0, metadata = 0;
        if (!I32(id) || !I32(metadata)) return Fail("cut short");
        // The id is that of an object whose class was described earlier in the stream; later
        // descriptions cannot be named.
        auto known = classInfos_.find(metadata);
        if (known == classInfos_.end()) return Fail("unknown class reference");
        return Class(id, known->second, depth, out);
      }
      case kSystemClassWithMembersAndTypes:
      case kClassWithMembersAndTypes: {
        auto info = std::make_shared<ClassInfo>();
        int32_t id = 0, library = 0;
        if (Status s = ClassDescription(*info, id); !s) return s;
        // Read to keep the position right; its value is not used.
        if (kind == kClassWithMembersAndTypes && !I32(library)) return Fail("cut short");
        return Class(id, std::move(info), depth, out);
      }
      case kBinaryObjectString: {
        int32_t id = 0;
        StringObject text;
        if (!I32(id) || !String(text.text)) return Fail("bad string");
        out = Reference{id};
        return AddObject(id, std::move(text));
      }
      // A primitive that carries its own type byte. Writer does not emit this kind, nor references
      // and nulls, but Parser accepts them.
      case kMemberPrimitiveTyped: {
        uint8_t primitive = 0;
        Scalar scalar;
        if (!U8(primitive) || !ScalarOf(primitive, scalar)) return Fail("bad primitive");
        out = scalar;
        return engine::OkStatus();
      }
      case kMemberReference: {
        int32_t id = 0;
        if (!I32(id)) return Fail("cut short");
        // Not looked up here, as the object may come later in the stream.
        out = Reference{id};
        return engine::OkStatus();
      }
      case kObjectNull:
        out = std::monostate{};
        return engine::OkStatus();
      case kArraySinglePrimitive:
      case kArraySingleObject:
      case kArraySingleString:
        return Array(kind, depth, out);
      default:
        return Fail("unexpected record kind " + std::to_string(kind));
    }
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  int32_t root_ = 0;
  // One allowance for the whole stream, shared by class descriptions, object members and array
  // items.
  size_t valuesLeft_ = BinaryRecordFormat::kMaxValues;
  std::unordered_map<int32_t, StreamObject> objects_;
  // Keyed by the id of an object of the class, so the same id names an object in one table and its
  // description in the other.
  std::unordered_map<int32_t, std::shared_ptr<const ClassInfo>> classInfos_;
};

// ---------------------------------------------------------------------------------------------------
// Reading: plain data into the requested type, by the names it expects

class Filler {
 public:
  // Keeps a reference, so the parser must outlive the filler and have finished Run successfully.
  explicit Filler(const Parser& parser) : parser_(parser) {}

  // The root goes in as a Reference, so it takes the same path as any nested object.
  Status Root(const ValueType& type, void* out) { return Fill(Reference{parser_.Root()}, type, out, 0); }

 private:
  static Status Mismatch(std::string_view what) {
    return Error{"record file does not hold the requested type: " + std::string(what)};
  }

  // Demands the exact stored type and converts nothing: a stored Int32 does not fill an Int64
  // field. On a mismatch `out` is left as it was.
  template <class T>
  static Status Take(const Value& value, void* out) {
    const Scalar* scalar = std::get_if<Scalar>(&value);
    const T* typed = scalar ? std::get_if<T>(scalar) : nullptr;
    if (!typed) return Mismatch("a member has another type");
    *static_cast<T*>(out) = *typed;
    return engine::OkStatus();
  }

  // Null for a null value, a scalar, an unknown id, a string or array object, and a class of
  // another name. Callers that accept a null value test for it beforehand.
  const ClassObject* ClassAt(const Value& value, std::string_view expectedName) const {
    const Reference* ref = std::get_if<Reference>(&value);
    const StreamObject* object = ref ? parser_.Find(ref->id) : nullptr;
    const ClassObject* klass = object ? std::get_if<ClassObject>(object) : nullptr;
    return klass && klass->info->name == expectedName ? klass : nullptr;
  }

  Status Fill(const Value& value, const ValueType& type, void* out, int depth) {
    // Stored references can form a loop, for example a record whose list contains the record
    // itself; the depth limit ends it.
    if (depth > BinaryRecordFormat::kMaxDepth) return Mismatch("nested too deeply");
    // Shared objects are filled once per reference, so this is counted apart from the stream's values.
    if (++work_ > BinaryRecordFormat::kMaxValues) return Mismatch("too many values");
    switch (type.kind) {
      case ValueKind::Int:
        return Take<int32_t>(value, out);
      case ValueKind::Int64:
        return Take<int64_t>(value, out);
      case ValueKind::Float:
        return Take<float>(value, out);
      case ValueKind::Double:
        return Take<double>(value, out);
      case ValueKind::Bool:
        return Take<bool>(value, out);
      case ValueKind::String:
        return FillString(value, out);
      case ValueKind::Enum:
        return FillEnum(value, type, out);
      case ValueKind::Record:
        return FillRecord(value, type, out, depth);
      case ValueKind::List:
        return FillList(value, type, out, depth);
      default:
        return Mismatch("a member type has no stored form");
    }
  }

  Status FillString(const Value& value, void* out) {
    // A stored null text becomes an empty string, since the target has no null.
    if (std::holds_alternative<std::monostate>(value)) {
      static_cast<std::string*>(out)->clear();
      return engine::OkStatus();
    }
    const Reference* ref = std::get_if<Reference>(&value);
    const StreamObject* object = ref ? parser_.Find(ref->id) : nullptr;
    const StringObject* text = object ? std::get_if<StringObject>(object) : nullptr;
    if (!text) return Mismatch("a text member holds something else");
    // One stored text may be referenced by every item of a list.
    if (text->text.size() > textBytesLeft_) return Mismatch("texts larger than a record file may hold");
    // Charged per copy: a text of 1000 bytes referenced by 50 items takes 50000 from the
    // allowance.
    textBytesLeft_ -= text->text.size();
    *static_cast<std::string*>(out) = text->text;
    return engine::OkStatus();
  }

  Status FillEnum(const Value& value, const ValueType& type, void* out) {
    const ClassObject* klass = ClassAt(value, StreamName(type));
    // The shape is checked first, so values[0] exists and is the enum's number. A null is refused
    // here, as ClassAt finds no class for it.
    if (!klass || klass->info->members.size() != 1 || klass->info->members[0] != kEnumValueMember)
      return Mismatch("class " + type.name);
    int32_t number = 0;
    if (Status s = Take<int32_t>(klass->values[0], &number); !s) return s;
    type.setInteger(out, number);
    return engine::OkStatus();
  }

  Status FillRecord(const Value& value, const ValueType& type, void* out, int depth) {
    // A null record leaves `out` with the values it already had.
    if (std::holds_alternative<std::monostate>(value)) return engine::OkStatus();
    const engine::RecordType& record = type.record();
    const ClassObject* klass = ClassAt(value, record.name);
    if (!klass) return Mismatch("class " + record.name);
    // Walks the stored members, not the wanted fields. A field missing from the file keeps its
    // value in `out`, so adding fields or reordering them leaves older files readable. A stored
    // member with no matching field is an error, so removing or renaming one does not.
    for (size_t i = 0; i < klass->values.size(); ++i) {
      const std::string& member = klass->info->members[i];
      auto field = std::find_if(record.fields.begin(), record.fields.end(),
                                [&](const engine::RecordField& f) { return f.name == member; });
      if (field == record.fields.end()) return Mismatch("member " + record.name + "." + member);
      if (Status s = Fill(klass->values[i], *field->type, field->address(out), depth + 1); !s) return s;
    }
    return engine::OkStatus();
  }

  Status FillList(const Value& value, const ValueType& type, void* out, int depth) {
    if (std::holds_alternative<std::monostate>(value)) return engine::OkStatus();
    const ClassObject* klass = ClassAt(value, StreamName(type));
    if (!klass) return Mismatch("class " + StreamName(type));
    const Value* items = nullptr;
    const Value* size = nullptr;
    // The members may come in any order, but an unknown name is refused.
    for (size_t i = 0; i < klass->values.size(); ++i) {
      const std::string& member = klass->info->members[i];
      if (member == "_items") {
        items = &klass->values[i];
      } else if (member == "_size") {
        size = &klass->values[i];
      } else if (member != "_version") {
        return Mismatch("member " + member + " of a list");
      }
    }
    int32_t count = 0;
    if (!items || !size) return Mismatch("a list without items or size");
    if (Status s = Take<int32_t>(*size, &count); !s) return s;
    const ArrayObject* array = nullptr;
    if (const Reference* ref = std::get_if<Reference>(items)) {
      const StreamObject* object = parser_.Find(ref->id);
      // Null `_items` or a reference to something other than an array leaves no items, so only a
      // size of 0 passes below.
      array = object ? std::get_if<ArrayObject>(object) : nullptr;
    }
    const size_t available = array ? array->items.size() : 0;
    // Fewer entries than the array holds are fine: an array of 4 with `_size` 2 fills two items
    // and ignores the rest. The sign is tested before the cast.
    if (count < 0 || static_cast<size_t>(count) > available) return Mismatch("a list larger than its items");
    // Done after the size check and before type.at hands out the places to fill.
    type.resize(out, count);
    for (int32_t i = 0; i < count; ++i) {
      const Value& item = array->items[i];
      // FillRecord and FillList accept a null and leave the target alone, so a null item would
      // pass as an untouched element; a null text is a plain empty string.
      if (std::holds_alternative<std::monostate>(item) && type.element->kind != ValueKind::String)
        return Mismatch("an empty list item");
      if (Status s = Fill(item, *type.element, type.at(out, i), depth + 1); !s) return s;
    }
    return engine::OkStatus();
  }

  const Parser& parser_;
  // Counts every Fill call of the whole run, so an object referenced many times is paid for each
  // time.
  size_t work_ = 0;
  size_t textBytesLeft_ = BinaryRecordFormat::kMaxBytes;
};

}  // namespace

// `value` must point to an object of exactly the described type, because it is read through
// untyped pointers.
engine::Result<std::vector<uint8_t>> BinaryRecordFormat::Encode(const void* value, const ValueType& type) {
  return Writer().Run(value, type);
}

// The whole stream is parsed before `value` is touched, so malformed bytes leave it unchanged. A
// type mismatch shows up during filling, when earlier fields may already be written; use `value`
// only after success.
Status BinaryRecordFormat::Decode(std::span<const uint8_t> bytes, const ValueType& type, void* value) {
  if (bytes.size() > kMaxBytes) return Error{"record file too large"};
  Parser parser(bytes);
  if (Status parsed = parser.Run(); !parsed) return parsed;
  return Filler(parser).Root(type, value);
}

}  // namespace tapline
