#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tapline {

// The level choice that prefixes and lists some of the player's keys: the running event's id and the
// current song list. The level controller stands above storage and connects its own when it wakes; until
// then both read empty.
class CurrentLevelKeys {
 public:
  struct SongKeys {
    std::string id;
    std::string weekId;
  };
  using EventIdSource = std::function<std::string()>;
  using SongsSource = std::function<std::vector<SongKeys>()>;

  static void Connect(EventIdSource eventId, SongsSource songs) {
    eventId_ = std::move(eventId);
    songs_ = std::move(songs);
  }
  static std::string EventId() { return eventId_ ? eventId_() : std::string(); }
  static std::vector<SongKeys> Songs() { return songs_ ? songs_() : std::vector<SongKeys>(); }

 private:
  inline static EventIdSource eventId_;
  inline static SongsSource songs_;
};

}  // namespace tapline
