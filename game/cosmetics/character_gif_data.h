#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "engine/core/routine.h"
#include "engine/core/value_type.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "game/cosmetics/gif_animation.h"

namespace tapline {

// The description of a GIF character, one JSON object: its animations by name with their GIF addresses,
// anchors, icon addresses, colours, sing duration, selection scale, overall speed and beats per dance.
// Stored as "characters/gif/<id>.json" under the data folder. Lists are used only when they have the
// length their use needs; nothing is corrected when read.
struct CharacterGifData {
  std::string id;
  std::vector<GifAnimation> animations;
  std::vector<float> footPosition;
  std::string health_icon_url;
  std::string health_icon_die_url;
  bool is_dorvin = false;
  std::vector<int> healthbar_colors;
  std::vector<int> miss_colors;
  std::vector<float> camera_position;
  float sing_duration = 0;
  // A description without one stands at its natural size.
  float scale = 1;
  float speed = 1;
  int danceEveryNumBeats = 2;

  static void Describe(engine::RecordBuilder<CharacterGifData>& record);

  // None, logged, for an id the file name cannot hold, a missing file or a text that does not parse.
  static std::optional<CharacterGifData> LoadById(std::string_view id);
  static engine::Result<CharacterGifData> FromJson(std::string_view text);
  // Drops the fetched GIF data of every animation, then writes every key in declaration order, indented.
  std::string ToJson();
  // Writes ToJson to the description's file, making the folder first; a failed write keeps the old file.
  engine::Status Save();
  // Every animation with an address has a fresh fetched file on the device.
  bool IsAllGifDownloaded() const;
  // The addresses the character is drawn from that are fetched rather than shipped: its animations' GIFs
  // and its two icons, each once.
  std::vector<std::string> FetchedAddresses() const;
  // Fetches each fetched address without a fresh copy on the device into its local file, where a
  // download lands only once it is whole; an address refused a local file is not asked for. `allLanded`
  // then tells whether every one is fresh on the device. The description may go while it runs.
  engine::Routine DownloadFiles(std::shared_ptr<bool> allLanded) const;
  // The health icon's picture to read into `file`: the shipped file, else the device's copy, fetched as
  // DownloadFiles fetches it when it is not fresh there; left empty when there is none.
  engine::Routine FetchHealthIcon(std::shared_ptr<std::filesystem::path> file) const;
  void DeleteDownloadedGifs() const;

  // (x, y, 0) when footPosition holds exactly two values, else the origin.
  engine::Vector3 FootPosition() const;
  // No animation is named exactly "Sing0": the character can only be the companion.
  bool isSKOnly() const;
  const GifAnimation* FindAnimation(std::string_view name) const;

  // A colour channel list of exactly three values as an opaque colour, each value's low 8 bits over 255.
  static std::optional<engine::Color> ColorOf(const std::vector<int>& channels);

 private:
  // One address of the character's into its local file unless a fresh copy is there; `landed` then
  // tells whether one is.
  static engine::Routine DownloadFile(std::string url, std::string character, std::shared_ptr<bool> landed);
};

}  // namespace tapline
