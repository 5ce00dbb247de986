/*
 * Keeps the saved ids in one preference text and turns them into character records on request.
 * Each method reads the text afresh and holds nothing between calls, so edits start from what is
 * stored at that moment. Adding and removing compare ids as whole parts of the split text.
 */
#include "game/cosmetics/saved_gif_characters.h"

#include <algorithm>
#include <optional>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/debug_logger.h"
#include "game/cosmetics/character_gif_data.h"

namespace tapline {

std::vector<std::string> SavedGifCharacters::Split(std::string_view stored) {
  std::vector<std::string> parts;
  if (stored.empty()) return parts;
  while (true) {
    const size_t comma = stored.find(',');
    parts.emplace_back(stored.substr(0, comma));
    // The last part is added before this test ends the loop, so "a,,b" gives "a", "" and "b", and
    // "a," gives "a" and "".
    if (comma == std::string_view::npos) return parts;
    stored.remove_prefix(comma + 1);
  }
}

engine::Status SavedGifCharacters::AddNewCharacter(std::string_view id) {
  const std::string stored = engine::PlayerPrefs::GetString(kKey, "");
  DebugLogger::Log("AddNewCharacter GifDorvins: " + stored + " id: " + std::string(id));
  if (id.empty() || id.find(',') != std::string_view::npos || id.find('/') != std::string_view::npos) {
    const std::string message = "Saved characters: the id \"" + std::string(id) +
                                "\" is refused (it must be a non-empty name without \",\" or \"/\")";
    engine::Log::Error(message);
    return engine::Error{message};
  }
  // Joining onto an empty text would leave a trailing comma, which Split reads as an extra empty
  // part.
  if (stored.empty()) {
    engine::PlayerPrefs::SetString(kKey, std::string(id));
    return engine::OkStatus();
  }
  const std::vector<std::string> parts = Split(stored);
  // Whole parts are compared because a plain text search would find "12" inside "123". An id
  // already stored keeps its place instead of moving to the front.
  if (std::find(parts.begin(), parts.end(), id) != parts.end()) return engine::OkStatus();
  engine::PlayerPrefs::SetString(kKey, std::string(id) + "," + stored);
  return engine::OkStatus();
}

void SavedGifCharacters::RemoveCharacter(std::string_view id) {
  const std::string stored = engine::PlayerPrefs::GetString(kKey, "");
  DebugLogger::Log("RemoveCharacter GifDorvins: " + stored + " id: " + std::string(id));
  if (stored.empty()) return;
  std::vector<std::string> parts = Split(stored);
  const auto found = std::find(parts.begin(), parts.end(), id);
  if (found == parts.end()) return;
  parts.erase(found);
  std::string joined;
  // Removing "b" from "a,b,c" writes "a,c". Removing the only id writes the empty text, which
  // Split reads as no ids.
  for (size_t i = 0; i < parts.size(); ++i) joined += (i ? "," : "") + parts[i];
  engine::PlayerPrefs::SetString(kKey, joined);
}

std::vector<std::shared_ptr<CharacterResource>> SavedGifCharacters::LoadCharacterList() {
  const std::string stored = engine::PlayerPrefs::GetString(kKey, "");
  DebugLogger::Log("LoadCharacterList GifDorvins: " + stored);
  std::vector<std::shared_ptr<CharacterResource>> records;
  for (const std::string& id : Split(stored)) {
    if (std::optional<CharacterGifData> data = CharacterGifData::LoadById(id))
      records.push_back(
          CharacterResource::FromGifData(std::make_shared<CharacterGifData>(std::move(*data)), false));
    else
      engine::Log::Error("Saved characters: the saved character \"" + id + "\" does not load");
  }
  return records;
}

}  // namespace tapline
