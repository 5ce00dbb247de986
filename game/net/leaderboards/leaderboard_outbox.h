#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value_type.h"

namespace tapline {

// A leaderboard post that met no connection or a failing server, kept to be sent again.
struct OutboxPost {
  // The client operation: "PostPlayerPP", "PostTotalPP", "PostSongScore" or "PostGameModeScore".
  std::string kind;
  std::string board;
  std::string entry;
  float value = 0;
  // The request as JSON, sent again as it was.
  std::string request;
  // A song score: where its posted mark goes once it is taken.
  int markMode = 0;
  std::string markKey;

  static void Describe(engine::RecordBuilder<OutboxPost>& r);
};

struct OutboxPosts {
  std::vector<OutboxPost> posts;

  static void Describe(engine::RecordBuilder<OutboxPosts>& r);
};

// The posts waiting in the data folder, in the order they first failed, one per kind, board and entry
// holding the highest value. Each change replaces the file atomically; a file that cannot be read is moved
// aside (logged) and counts as empty; a post whose value is not finite is left out (logged).
class LeaderboardOutbox {
 public:
  static constexpr const char* kFileName = "leaderboard_outbox";

  // Keeps `post` unless a post of its kind, board and entry holds a value as high.
  static void Keep(const OutboxPost& post);
  // Removes the post of that kind, board and entry when its value is not above `value`.
  static void Drop(std::string_view kind, std::string_view board, std::string_view entry, float value);
  static std::vector<OutboxPost> Pending();
};

}  // namespace tapline
