#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/result.h"
#include "engine/core/value_type.h"

namespace tapline {

// Records as a binary object-graph stream: a header record, a library record, class records that carry
// the class name, the member names and the member types, then the member values (inline, or by reference
// to a later record), and a closing message-end record. A record type writes as a class named after it
// (library "Tapline"), a list as the system's generic list class with the members _items, _size and
// _version, an enum as a class with one member "value__".
//
// The reader never makes a type because the stream names one: it parses the records into plain data
// (with caps on sizes, counts and nesting), then fills the requested type only when every class and
// member name it meets is the one that type and its member types expect. Members the stream lacks keep
// their defaults.
class BinaryRecordFormat {
 public:
  // Every member must be an int, int64, float, double, bool, string, enum, record or a list of them.
  static engine::Result<std::vector<uint8_t>> Encode(const void* value, const engine::ValueType& type);
  // Fills `value` (of `type`); after a failure it may be partly filled, so decode into a fresh object.
  static engine::Status Decode(std::span<const uint8_t> bytes, const engine::ValueType& type, void* value);

  // The decoders' caps: a stream of more bytes, records, values or nesting is refused. Values count every
  // array item, class member and filled member, so memory stays bounded however the stream packs them
  // (a run of nulls stands for up to 2^31 items in five bytes).
  static constexpr size_t kMaxBytes = 64u << 20;
  static constexpr size_t kMaxObjects = 1u << 20;
  static constexpr size_t kMaxValues = 1u << 21;
  static constexpr int kMaxDepth = 64;
};

}  // namespace tapline
