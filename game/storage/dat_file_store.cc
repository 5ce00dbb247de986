/*
 * Maps record names to files and moves raw bytes for the header's templates, which do the encoding
 * and decoding. Saving, loading and deleting resolve the name through PathOf first, so a refused
 * name stops them before the file is touched. Saving and deleting return the reason for a failure,
 * while loading turns it into nullopt.
 */
#include "game/storage/dat_file_store.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "game/core/path_guard.h"

namespace tapline {

DatFileStore& DatFileStore::Instance() {
  static DatFileStore store;
  return store;
}

engine::Result<std::filesystem::path> DatFileStore::PathOf(std::optional<std::string_view> name) {
  if (!name) return PathGuard::Resolve(engine::DataFolder::Path(), "gamedata", ".dat");
  return PathGuard::Resolve(engine::DataFolder::Path(), *name, ".dat");
}

engine::Status DatFileStore::SaveBytes(std::span<const uint8_t> bytes, std::optional<std::string_view> name) {
  engine::Result<std::filesystem::path> path = PathOf(name);
  if (!path) return engine::Error{path.ErrorMessage()};
  return engine::Files::WriteAllBytes(path.Value(), bytes, engine::DataFolder::Path());
}

// Only a refused name is logged here; a missing, oversized or unreadable file gives nullopt
// silently.
std::optional<std::vector<uint8_t>> DatFileStore::LoadBytes(std::optional<std::string_view> name) const {
  engine::Result<std::filesystem::path> path = PathOf(name);
  if (!path) {
    engine::Log::Warning(path.ErrorMessage());
    return std::nullopt;
  }
  if (!engine::Files::Exists(path.Value())) return std::nullopt;
  // The error_code overload reports a failure here instead of throwing, for instance when the file
  // vanishes after the Exists check.
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path.Value(), error);
  // Checked before reading, so an oversized file is not pulled into memory; exactly kMaxBytes
  // still passes.
  if (error || size > BinaryRecordFormat::kMaxBytes) return std::nullopt;
  engine::Result<std::vector<uint8_t>> bytes = engine::Files::ReadAllBytes(path.Value());
  if (!bytes) return std::nullopt;
  return std::move(bytes).Value();
}

engine::Status DatFileStore::Delete(std::optional<std::string_view> name) {
  engine::Result<std::filesystem::path> path = PathOf(name);
  if (!path) return engine::Error{path.ErrorMessage()};
  return engine::Files::Delete(path.Value(), engine::DataFolder::Path());
}

}  // namespace tapline
