/*
 * Supplies record types that list their members to a RecordBuilder, pairing each name with a
 * member pointer. MakerCharacter nests MakerPart both directly and in a vector, and Chain nests
 * itself.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/value_type.h"
#include "game/core/game_mode.h"

namespace tapline {

// Records shaped like the ones the game keeps in files, for the object-file tests and fuzz target.
struct MakerPart {
  std::string name;
  int colour = 0;
  // Equality picks up a new member by itself, but Describe does not: a member missing there takes
  // no part in the description and may differ after a round trip.
  bool operator==(const MakerPart&) const = default;
  static void Describe(engine::RecordBuilder<MakerPart>& r) {
    r.Field("name", &MakerPart::name).Field("colour", &MakerPart::colour);
  }
};

// Mixes integers of two widths, both floating types, a bool, an enum, a nested record and three
// kinds of vector, so one round trip covers them together.
struct MakerCharacter {
  std::string id;
  int level = 0;
  int64_t created = 0;
  float scale = 1;
  double weight = 0;
  bool favourite = false;
  GameMode mode = GameMode::FreePlay;
  MakerPart head;
  std::vector<std::string> tags;
  std::vector<int> scores;
  std::vector<MakerPart> parts;
  bool operator==(const MakerCharacter&) const = default;
  static void Describe(engine::RecordBuilder<MakerCharacter>& r) {
    r.Field("id", &MakerCharacter::id)
        .Field("level", &MakerCharacter::level)
        .Field("created", &MakerCharacter::created)
        .Field("scale", &MakerCharacter::scale)
        .Field("weight", &MakerCharacter::weight)
        .Field("favourite", &MakerCharacter::favourite)
        .Field("mode", &MakerCharacter::mode)
        .Field("head", &MakerCharacter::head)
        .Field("tags", &MakerCharacter::tags)
        .Field("scores", &MakerCharacter::scores)
        .Field("parts", &MakerCharacter::parts);
  }
};

// A record that may hold itself, for hostile graphs.
struct Chain {
  std::string name;
  // Links are held by value, so nesting is as deep as the data makes it and no depth limit is set
  // here.
  std::vector<Chain> links;
  static void Describe(engine::RecordBuilder<Chain>& r) {
    r.Field("name", &Chain::name).Field("links", &Chain::links);
  }
};

}  // namespace tapline
