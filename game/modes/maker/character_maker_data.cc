/*
 * Keeps the made characters as one list in a stored file, written and read through DatFileStore.
 * DamagedFile separates a file that is missing from one that does not read; Load uses the answer
 * to log, and Save uses it to move the file aside before writing.
 */
#include "game/modes/maker/character_maker_data.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "game/storage/dat_file_store.h"

namespace tapline {
namespace {

// The stored file, when it exists and does not read as a list.
std::optional<std::filesystem::path> DamagedFile() {
  // A missing file is not damage, so a first save goes straight to writing.
  const engine::Result<std::filesystem::path> path = DatFileStore::PathOf(CharacterMakerStore::kName);
  if (!path || !engine::Files::Exists(path.Value())) return std::nullopt;
  if (DatFileStore::Instance().Load<std::vector<CharacterMakerData>>(CharacterMakerStore::kName))
    return std::nullopt;
  return path.Value();
}

}  // namespace

void CharacterMakerData::Clear() {
  for (std::string* field :
       {&headId, &eyesId, &mouthId, &bodyId, &accessoryId, &musicId, &avatarPath, &avatarSelectedPath})
    field->clear();
}

// The avatar paths do not count, as the maker fills them in after the parts are chosen.
bool CharacterMakerData::IsComplete() const {
  return !headId.empty() && !eyesId.empty() && !mouthId.empty() && !bodyId.empty() && !accessoryId.empty() &&
         !musicId.empty();
}

std::vector<CharacterMakerData> CharacterMakerStore::Load() {
  if (std::optional<std::vector<CharacterMakerData>> list =
          DatFileStore::Instance().Load<std::vector<CharacterMakerData>>(kName))
    return *list;
  if (std::optional<std::filesystem::path> damaged = DamagedFile())
    engine::Log::Error("Made characters: " + damaged->string() + " does not read; it counts as empty");
  return {};
}

engine::Status CharacterMakerStore::Save(const std::vector<CharacterMakerData>& list) {
  if (std::optional<std::filesystem::path> damaged = DamagedFile()) {
    std::filesystem::path aside = *damaged;
    aside += ".damaged";
    std::error_code error;
    std::filesystem::rename(*damaged, aside, error);
    // A failed move ends the save here, before the write below could replace the unreadable file.
    if (error)
      return engine::Error{"cannot move the unreadable " + damaged->string() + " aside: " + error.message()};
    engine::Log::Error("Made characters: the unreadable list was moved to " + aside.string());
  }
  return DatFileStore::Instance().Save(list, kName);
}

}  // namespace tapline
