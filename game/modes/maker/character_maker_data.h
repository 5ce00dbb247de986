#pragma once

#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/core/value_type.h"

namespace tapline {

// A made character: the ids of its six parts and the full paths of its two avatar pictures. An empty
// field is unset (the stored form has no separate absent value).
struct CharacterMakerData {
  std::string headId;
  std::string eyesId;
  std::string mouthId;
  std::string bodyId;
  std::string accessoryId;
  std::string musicId;
  std::string avatarPath;
  std::string avatarSelectedPath;

  // Every field becomes the empty text.
  void Clear();
  // None of the six part ids is unset.
  bool IsComplete() const;

  bool operator==(const CharacterMakerData&) const = default;

  static void Describe(engine::RecordBuilder<CharacterMakerData>& r) {
    r.Field("headId", &CharacterMakerData::headId)
        .Field("eyesId", &CharacterMakerData::eyesId)
        .Field("mouthId", &CharacterMakerData::mouthId)
        .Field("bodyId", &CharacterMakerData::bodyId)
        .Field("accessoryId", &CharacterMakerData::accessoryId)
        .Field("musicId", &CharacterMakerData::musicId)
        .Field("avatarPath", &CharacterMakerData::avatarPath)
        .Field("avatarSelectedPath", &CharacterMakerData::avatarSelectedPath);
  }
};

// The made characters in the order of making, kept whole in "CharacterMakerData.dat" of the data folder.
class CharacterMakerStore {
 public:
  static constexpr const char* kName = "CharacterMakerData";

  // The stored list; empty when nothing is stored or the file does not read (logged).
  static std::vector<CharacterMakerData> Load();
  // Replaces the stored list atomically. A file that exists but does not read is first moved aside
  // ("CharacterMakerData.dat.damaged"), so the characters it may hold are not overwritten.
  static engine::Status Save(const std::vector<CharacterMakerData>& list);
};

}  // namespace tapline
