#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "engine/core/value_type.h"
#include "game/storage/binary_record_format.h"

namespace tapline {

// Whole records kept one per file in the data folder, in BinaryRecordFormat. A name becomes
// "<name>.dat" ("gamedata.dat" without a name, ".dat" for an empty one) through PathGuard, so a name
// that would leave the folder is refused. Saves replace the file atomically: a failed save leaves the
// previous record. Main thread only.
class DatFileStore {
 public:
  static DatFileStore& Instance();

  // T is a described record or a list (see BinaryRecordFormat for the member types).
  template <engine::DataValue T>
  engine::Status Save(const T& record, std::optional<std::string_view> name) {
    auto bytes = BinaryRecordFormat::Encode(&record, *engine::ValueTypeOf<T>());
    if (!bytes) return engine::Error{bytes.ErrorMessage()};
    return SaveBytes(bytes.Value(), name);
  }

  // The record, or nullopt for a missing, refused, damaged or foreign file (never an error). Creates no file.
  template <engine::DataValue T>
  std::optional<T> Load(std::optional<std::string_view> name) const {
    std::optional<std::vector<uint8_t>> bytes = LoadBytes(name);
    if (!bytes) return std::nullopt;
    T record{};
    if (!BinaryRecordFormat::Decode(*bytes, *engine::ValueTypeOf<T>(), &record)) return std::nullopt;
    return record;
  }

  // A missing file is no error.
  engine::Status Delete(std::optional<std::string_view> name);

  // Where a name's record lives, or why the name is refused.
  static engine::Result<std::filesystem::path> PathOf(std::optional<std::string_view> name);

 private:
  engine::Status SaveBytes(std::span<const uint8_t> bytes, std::optional<std::string_view> name);
  std::optional<std::vector<uint8_t>> LoadBytes(std::optional<std::string_view> name) const;
};

}  // namespace tapline
