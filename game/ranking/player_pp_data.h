#pragma once

#include <string>
#include <vector>

#include "engine/data/value_type.h"

namespace tapline {

// One song's value in a per-song list: its performance points, or its number of plays in the play-count
// table.
struct PlayerPPData {
  std::string songId;
  int pp = 0;

  static void Describe(engine::RecordBuilder<PlayerPPData>& record) {
    record.Field("songId", &PlayerPPData::songId).Field("pp", &PlayerPPData::pp);
  }
};

struct ListPlayerPPData {
  std::vector<PlayerPPData> listPlayerPP;

  static void Describe(engine::RecordBuilder<ListPlayerPPData>& record) {
    record.Field("listPlayerPP", &ListPlayerPPData::listPlayerPP);
  }
};

}  // namespace tapline
